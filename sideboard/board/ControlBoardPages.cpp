/*
 * Keeps one static slot per page, holding the registered entry and the page's widget separately,
 * so that dropping the entries leaves the widgets alone.
 */
#include "sideboard/board/ControlBoardPages.h"

#include <array>
#include <optional>

namespace {

struct PageSlot
{
    std::optional<TControlBoardPageEntry> entry;
    // A QPointer turns null by itself when the widget is destroyed.
    QPointer<QWidget> instance;
};

std::array<PageSlot, kControlBoardPageCount> &Slots()
{
    static std::array<PageSlot, kControlBoardPageCount> pageSlots;
    return pageSlots;
}

bool IsPage(int32_t page)
{
    return page >= 0 && page < kControlBoardPageCount;
}

} // namespace

void RegisterControlBoardPage(int32_t page, TControlBoardPageEntry entry)
{
    if (IsPage(page))
        Slots()[page].entry = std::move(entry);
}

void ClearControlBoardPages()
{
    for (PageSlot &slot : Slots())
        slot.entry.reset();
}

bool IsControlBoardPageRegistered(int32_t page)
{
    return ControlBoardPageEntry(page) != nullptr;
}

const TControlBoardPageEntry *ControlBoardPageEntry(int32_t page)
{
    return IsPage(page) && Slots()[page].entry ? &*Slots()[page].entry : nullptr;
}

// Unlike the entry functions this one checks no range, so the caller must pass a valid page
// number.
QPointer<QWidget> &ControlBoardPageInstance(int32_t page)
{
    return Slots()[page].instance;
}
