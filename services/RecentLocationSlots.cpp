#include "services/dispatcher/TDocDispatcher.h"

#include "document/FastNavigation.h"
#include "editing/RecentLocations.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

// "Edit" "Flags": no fast navigation by Ctrl taps.
constexpr uint32_t kEditFlagNoFastNavigation = 0x100000;

} // namespace

void TDocDispatcher::ValidateRecentLocations()
{
    if (static_cast<uint32_t>(GetOptionsHolder().Edit.Flags) & kEditFlagNoFastNavigation) {
        for (FastNavigationSlot &slot : FastNavigationSlots())
            slot = {};
        return;
    }
    ValidateFastNavigationSlots();
}

bool TDocDispatcher::GoToRecentLocation(int32_t slot)
{
    ValidateRecentLocations();
    TDoc *active = GetActiveDocument();
    return active != nullptr && GoToFastNavigationSlot(*active, slot);
}
