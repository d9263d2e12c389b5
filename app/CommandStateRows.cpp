/*
 * Computes the check marks of commands from the target document, the program options and the
 * command manager's mouse mode. CommandStateRow picks the source by id. The paragraph toggles go
 * through helpers that read one format record, in which an unset field means mixed and gives 2.
 * Without a target document these helpers give 0.
 */
#include "app/CommandStateRows.h"

#include "app/LockCommands.h"
#include "app/TCommandManager.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TParAttrs.h"
#include "editing/FormatBrush.h"
#include "files/LoadStateFlags.h"
#include "foundation/OptionRecords.h"
#include "foundation/TOptionsHolder.h"
#include "proofing/AutocorrectOptionsModel.h"
#include "proofing/TSpellchecker.h"

namespace {

constexpr int32_t kViewFlagWhiteSpaceHidden = 0x8;

int Checked(bool on)
{
    return on ? 1 : 0;
}

// The paragraph format the toggles report: the brush's in the Format Brush mode for the
// commands it carries, else the one gathered over the document's selection.
const TParAttrs &ReportedParFormat(const TDoc &doc, TCommandId id)
{
    // Both conditions count: in the Format Brush mode a command outside the brush's list still
    // reports the selection.
    const TCommandManager &manager = GetCommandManager();
    if (manager.MouseMode() == mmFormatBrush && manager.InFormatBrushList(id))
        return FormatBrush().ParAttrs;
    return doc.SelectionParFormat;
}

// The paragraph field a toggle reports: 2 mixed, 1 set (or equal to value), else 0.
int ParFieldState(const TDoc *doc, TCommandId id, int field, int32_t value = -1)
{
    if (doc == nullptr)
        return 0;
    const int32_t current = GetParAttr(ReportedParFormat(*doc, id), field);
    // Tested first, since the comparison below would turn the unset marker into a plain yes or no.
    if (current == kUnsetParAttr)
        return 2;
    // A negative value asks whether the field is nonzero, any other value asks for an exact match.
    // That is what lets a field value of 0 be reported as checked.
    return Checked(value < 0 ? current != 0 : current == value);
}

// 9180, 9200, 9220: a multiple of 240, 360 or 480.
int LineSpacingState(const TDoc *doc, TCommandId id, int32_t amount)
{
    if (doc == nullptr)
        return 0;
    const TParAttrs &format = ReportedParFormat(*doc, id);
    const int32_t spacing = GetParAttr(format, pfLineSpacing);
    const int32_t multiple = GetParAttr(format, pfLineMultiple);
    // Both fields are needed for an answer, so one mixed field makes the whole state mixed.
    if (spacing == kUnsetParAttr || multiple == kUnsetParAttr)
        return 2;
    // The amount counts only as a multiple: a spacing of 240 with a multiple field of 0 is not
    // single spacing.
    return Checked(multiple != 0 && spacing == amount);
}

// 9320-9322: a bulleted or numbered level of the selection's list, or a multi-level list;
// 2 when the list, or the level of the one list, is mixed.
int ListState(const TDoc *doc, TCommandId id)
{
    if (doc == nullptr)
        return 0;
    const TParAttrs &format = ReportedParFormat(*doc, id);
    const int32_t list = GetParAttr(format, pfList);
    if (list == kUnsetParAttr)
        return 2;
    // List 0 means no list. A handle that gives no list object is treated the same way and reports
    // 0.
    const TAutoList *autoList = list != 0 ? doc->List(static_cast<ObjectHandle>(list)) : nullptr;
    if (autoList == nullptr)
        return 0;
    // Answered before the level is read, so paragraphs on different levels of one multi-level list
    // still show it as checked.
    if (id == kCmdOutlineList)
        return Checked(autoList->Kind() == 2);
    const int32_t level = GetParAttr(format, pfListLevel);
    if (level == kUnsetParAttr)
        return 2;
    // One comparison serves both remaining commands. On a bullet level, Bullets compares true with
    // true and is checked, while Numbering compares true with false and is not. The kind of the
    // list plays no part here, so a multi-level list can check one of these as well.
    return Checked(autoList->IsBulletLevel(level) == (id == kCmdBullets));
}

} // namespace

int CommandStateRow(TCommandId id)
{
    // May be null; each case below that needs a document tests for it.
    const TDoc *doc = GetCommandTargetDoc();
    const TOptionsHolder &options = GetOptionsHolder();
    switch (id) {
    case kCmdReadOnlyDocument:
        return Checked(doc != nullptr && doc->StateFlag(sfReadOnly));
    case kCmdPrintPreview:
        return Checked(doc != nullptr && doc->PrintPreview());
    case kCmdSpellcheckAsYouType:
        return Checked((options.General.SCFlags & kScCheckAsYouType) != 0);
    case kCmdUnderlineMisspellings:
        return Checked((options.General.SCFlags & kScUnderlineMisspellings) != 0);
    case kCmdShowUserAddedItemsInBold:
        return Checked((options.Autocorrect.Flags & acfUserAddedBold) != 0);
    case kCmdChangeAllAddsAutoCorrectItems:
        return Checked((options.Autocorrect.Flags & acfChangeAllAddsReplacements) != 0);
    // The mark stands for hidden white space, not for shown.
    case kCmdHideShowWhiteSpace:
        return Checked((options.View.Flags & kViewFlagWhiteSpaceHidden) != 0);
    case kCmdSwitchOnFormatBrushAndLoadHighlightedFormat:
        return Checked(GetCommandManager().MouseMode() == mmFormatBrush);
    case kCmdLeftAlign:
    case kCmdCenteredAlign:
    case kCmdRightAlign:
    case kCmdJustifiedAlign:
        // The distance from the left-align id is the field value looked for, 0 for left, so the
        // ids must follow the order of the alignment values.
        return ParFieldState(doc, id, pfAlignment, id - kCmdLeftAlign);
    case kCmdSingleLineSpacing:
        return LineSpacingState(doc, id, 240);
    case kCmd1_5LineSpacing:
        return LineSpacingState(doc, id, 360);
    case kCmdDoubleLineSpacing:
        return LineSpacingState(doc, id, 480);
    case kCmdKeepWithNextParagraph:
        return ParFieldState(doc, id, pfKeepWithNext);
    case kCmdKeepParagraphLinesTogether:
        return ParFieldState(doc, id, pfKeepTogether);
    case kCmdPageBreakBeforeParagraph:
        return ParFieldState(doc, id, pfPageBreakBefore);
    case kCmdWidowOrphanControl:
        return ParFieldState(doc, id, pfWidowControl);
    case kCmdDontAddSpaceBetweenParagraphsOfTheSameStyle:
        return ParFieldState(doc, id, pfContextualSpacing);
    case kCmdBullets:
    case kCmdNumbering:
    case kCmdOutlineList:
        return ListState(doc, id);
    case kCmdLockSelection:
        return doc != nullptr ? LockSelectionState(*GetCommandTargetDoc()) : 0;
    default:
        return -1;
    }
}
