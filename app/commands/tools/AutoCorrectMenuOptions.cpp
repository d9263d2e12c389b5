#include "app/commands/tools/AutoCorrectMenuOptions.h"

#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOptionsModel.h"

namespace {

int32_t OptionFlag(TCommandId id)
{
    switch (id) {
    case kCmdShowUserAddedItemsInBold:
        return acfUserAddedBold;
    case kCmdChangeAllAddsAutoCorrectItems:
        return acfChangeAllAddsReplacements;
    default:
        return 0;
    }
}

} // namespace

bool AutoCorrectMenuOptionCarried(TCommandId id)
{
    return OptionFlag(id) != 0;
}

bool ToggleAutoCorrectMenuOption(TCommandId id)
{
    const int32_t flag = OptionFlag(id);
    if (flag == 0)
        return false;
    GetOptionsHolder().Autocorrect.Flags ^= flag;
    return true;
}
