/*
 * Runs the map's commands and reports whether each is disabled or checked. Level choices change a
 * shared option and drop the choices in the items of all documents, while the other commands work
 * on the shown map's items or hand them to the section functions. The option is read afresh each
 * time, so execution, disabled reasons and check marks follow the same level.
 */
#include "sideboard/docmap/DocMapCommands.h"

#include "document/InterfaceUpdates.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramEvents.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/ClipboardFormats.h"
#include "platform/SystemClipboard.h"
#include "sideboard/docmap/DocMapItemsMemory.h"
#include "sideboard/docmap/DocMapSections.h"
#include "sideboard/docmap/TDocMap.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <QGuiApplication>

namespace {

// Disabled-reason codes of the map's commands.
constexpr uint8_t kReasonNoHeadingsOneLevel = 55;
constexpr uint8_t kReasonNoHeadingsTwoLevels = 56;
constexpr uint8_t kReasonNoHeadingsMoreLevels = 57;
constexpr uint8_t kReasonCannotPromote = 58;
constexpr uint8_t kReasonCannotDemote = 59;

int32_t DeepestShownLevel()
{
    return GetOptionsHolder().View.DocMapLvls;
}

bool IsLevelsCommand(int32_t id)
{
    return id >= kCmdFirstDocumentMapLevels && id <= kCmdLastDocumentMapLevels;
}

uint8_t NoHeadingsReason()
{
    // The setting counts from 0, so 0 means one shown level and gives the first reason.
    const int32_t levels = DeepestShownLevel();
    return levels == 0   ? kReasonNoHeadingsOneLevel
           : levels == 1 ? kReasonNoHeadingsTwoLevels
                         : kReasonNoHeadingsMoreLevels;
}

void SetAllCollapsed(TDocMap &map, bool collapsed)
{
    // The items are used without a null test; ExecuteDocMapCommand has made it before calling.
    TDocMapItems &items = *map.Model().Items;
    for (int32_t i = 0; i < items.Count(); ++i)
        items.SetCollapsed(i, collapsed);
    // Collapsing can hide chosen headings, so the choice is cleared before the current item is
    // selected again.
    if (collapsed)
        items.ClearChosen();
    map.SelectItem(items.CurrentItem);
}

void ShowLevels(TDocMap &map, int32_t id)
{
    // The offset from the first level command is the setting itself: the first command stores 0,
    // the third stores 2.
    GetOptionsHolder().View.DocMapLvls = id - kCmdFirstDocumentMapLevels;
    ClearDocMapChoices();
    map.LetGoOfItems();
    GetInterfaceUpdates().RequestUIUpdate();
}

} // namespace

bool IsDocMapCommand(int32_t id)
{
    switch (id) {
    case kCmdExpandAllMapHeadings:
    case kCmdCollapseAllMapHeadings:
    case kCmdDeleteHeadings:
    case kCmdDeleteHeadingsAndAssociatedBodyText:
    case kCmdConvertHeadingsToBodyText:
    case kCmdSelectHeadingsInTheDocumentWindow:
    case kCmdSelectHeadingsAndAssociatedBodyTextInTheDocumentWindow:
    case kCmdPromoteHeadings:
    case kCmdDemoteHeadings:
    case kCmdSendMapToClipboard:
        return true;
    default:
        return IsLevelsCommand(id);
    }
}

void ExecuteDocMapCommand(TDocMap &map, TDoc &doc, int32_t id)
{
    // Level choices and the clipboard come before the null test because they work without items;
    // the clipboard text then is the no-heading message.
    if (IsLevelsCommand(id))
        return ShowLevels(map, id);
    if (id == kCmdSendMapToClipboard)
        return SendDocMapToClipboard(DocMapClipboardText(map.Model()));
    TDocMapItems *items = map.Model().Items;
    if (!items)
        return;
    const int32_t levels = DeepestShownLevel();
    switch (id) {
    case kCmdExpandAllMapHeadings:
        return SetAllCollapsed(map, false);
    case kCmdCollapseAllMapHeadings:
        return SetAllCollapsed(map, true);
    case kCmdDeleteHeadings:
    case kCmdDeleteHeadingsAndAssociatedBodyText:
        return DeleteDocMapSections(doc, *items, levels,
                                    id == kCmdDeleteHeadingsAndAssociatedBodyText);
    case kCmdConvertHeadingsToBodyText:
        DemoteDocMapHeadingsToBodyText(doc, *items);
        return;
    case kCmdSelectHeadingsInTheDocumentWindow:
    case kCmdSelectHeadingsAndAssociatedBodyTextInTheDocumentWindow:
        return SelectDocMapSections(
            doc, *items, levels, id == kCmdSelectHeadingsAndAssociatedBodyTextInTheDocumentWindow);
    case kCmdPromoteHeadings:
        // Level 0 is the outermost, so promoting subtracts one.
        return ShiftDocMapLevels(doc, *items, -1);
    case kCmdDemoteHeadings:
        return ShiftDocMapLevels(doc, *items, 1);
    default:
        return;
    }
}

uint8_t DocMapCommandDisabledReason(const TDocMapItems *items, int32_t id)
{
    if (IsLevelsCommand(id) || id == kCmdSendMapToClipboard)
        return 0;
    // The checks run from general to specific: the current item is tested only once a list with
    // headings is certain, and the shift tests need both.
    if (!items || items->Count() == 0)
        return NoHeadingsReason();
    const int32_t levels = DeepestShownLevel();
    // With level 0 alone on show there is nothing to fold, so both commands need a setting of at
    // least 1. They do not need a current item.
    if (id == kCmdExpandAllMapHeadings || id == kCmdCollapseAllMapHeadings)
        return levels >= 1 ? 0 : NoHeadingsReason();
    if (items->CurrentItem < 0)
        return NoHeadingsReason();
    if (id == kCmdPromoteHeadings && !CanShiftDocMapLevels(*items, levels, -1))
        return kReasonCannotPromote;
    if (id == kCmdDemoteHeadings && !CanShiftDocMapLevels(*items, levels, 1))
        return kReasonCannotDemote;
    return 0;
}

bool IsDocMapCommandChecked(int32_t id)
{
    return IsLevelsCommand(id) && DeepestShownLevel() == id - kCmdFirstDocumentMapLevels;
}

void SendDocMapToClipboard(const WideString &text)
{
    // The count includes the terminating null that the Unicode text format requires: two
    // characters give (2 + 1) * 2 = 6 bytes.
    std::string bytes(reinterpret_cast<const char *>(text.c_str()), (text.size() + 1) * 2);
    platform::SystemClipboard(QGuiApplication::clipboard()).Set({{platform::cfUnicodeText, bytes}});
    FireProgramEvent(kCopyEvent);
}
