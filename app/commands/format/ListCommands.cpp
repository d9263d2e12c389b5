/*
 * Runs the list commands on the target document and decides whether they are enabled.
 * ExecuteListCommand offers an id to the paragraph dialogs, the paragraph attributes, the list
 * commands and last the styles, and stops at the first that runs it. Commands that change a list's
 * own format pass through DirectListFormatAllowed first, because the list may belong to a style.
 * The enabling rules mostly read one TListFacts record and store a reason when they refuse.
 */
#include "app/commands/format/ListCommands.h"

#include "app/commands/format/BulletCommands.h"
#include "app/commands/format/GalleryListCommands.h"
#include "app/commands/format/ListSelectionCommands.h"
#include "app/commands/format/ParagraphAttributeCommands.h"
#include "app/commands/format/ParagraphDialogCommands.h"
#include "app/commands/format/StyleCommands.h"
#include "app/core/CommandNames.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/ListCommandFacts.h"
#include "app/core/TCommandManager.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListQueries.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"
#include "sideboard/lists/ListGalleryCommandTarget.h"

namespace {

bool IsPromote(TCommandId id)
{
    return id == kCmdPromoteListItem9340 || id == kCmdPromoteListItem9342;
}

bool IsDemote(TCommandId id)
{
    return id == kCmdDemoteListItem9341 || id == kCmdDemoteListItem9343;
}

bool IsLabelSize(TCommandId id)
{
    return IdIn(id, {{kCmdDecreaseBulletSize, kCmdIncreaseNumberSize}});
}

bool IsEditListFormat(TCommandId id)
{
    return id == kCmdEditListFormat9560 || id == kCmdEditListFormat9561;
}

bool Grows(TCommandId id)
{
    return id == kCmdIncreaseBulletSize || id == kCmdIncreaseNumberSize;
}

// The selection's paragraphs, or the caret's when nothing is selected.
void StepLevels(TDoc &doc, uint8_t kind)
{
    // The request only points at the fragment, so it must stay alive until Perform returns and is
    // released after that.
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    Perform(doc, TFormatParagraphRelativeRequest{.Fragment = pars.get(), .Kind = kind});
    ReleaseFragment(std::move(pars));
}

// The style whose list the selection's list is: the first selected paragraph's style
// when it carries it, else the first style that does; -1 for none.
int32_t StyleOfList(TDoc &doc, ObjectHandle list)
{
    const TPar &first = *doc.ParagraphAt(SelectionFirstPar(doc));
    if (first.GetStyle() && first.GetStyle()->ParAttrs.List == list)
        return first.Attrs().Style;
    // The lowest style index wins. If styles 2 and 5 both carry the list, the result is 2, unless
    // the first selected paragraph has style 5, which the test above returns.
    for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
        if (doc.Styles()[i].ParAttrs.List == list)
            return i;
    }
    return -1;
}

// False when the list belongs to a style: the user may edit the style's list instead.
bool DirectListFormatAllowed(TDoc &doc, TCommandId id)
{
    const ObjectHandle list = doc.SelectionParFormat.List;
    // Without a list handle above zero, or with a list no style uses, there is no style to protect
    // and the command goes ahead.
    if (list <= 0 || !IsListUsedByStyle(doc, list))
        return true;
    const int32_t style = StyleOfList(doc, list);
    const AnsiString text =
        FormatUIText(kTextTheCommandCannotChangeTheList,
                     {GetCommandName(id, 0), platform::WideToUtf8(doc.Styles()[style].Name)});
    if (ShowMessageBox(text, mtConfirmation, mbSetYesNo) == mrYes)
        EditStyleListFormat(doc, style);
    // Still false after Yes: editing the style's list takes the place of the command, so the
    // caller must not go on to change the list directly.
    return false;
}

// The paragraphs that go over to the other list: the selection when it spans several
// paragraphs, else the current list's paragraphs from fromPar to the story's end.
std::unique_ptr<TCompoundFragment> ParagraphsToMove(TDoc &doc, ObjectHandle current, bool fromStart)
{
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    // Several ranges, or one range across paragraphs, are the user's own choice and move as they
    // are, whichever list each paragraph has. A selection inside one paragraph counts as a caret.
    if (pars->Count() > 1 || pars->GetRange(0)->Start.Par != pars->GetRange(0)->End.Par)
        return pars;
    TTextRange story;
    MakeCurrentStoryRange(doc, story);
    // Resuming moves the whole list, starting anew only the part from the caret on. With the list
    // on paragraphs 2, 4 and 6 and the caret in 4, resuming collects 2, 4 and 6, a new list 4 and
    // 6.
    const int32_t from = fromStart ? story.Start.Par : doc.Caret.Par;
    int32_t count = 0;
    // The fragment still holds the caret's or selection's range, which must go before the list's
    // paragraphs are collected in it.
    ResetFragment(*pars);
    for (int32_t i = from; i <= story.End.Par; ++i) {
        if (doc.ParagraphAt(i)->Attrs().List != current)
            continue;
        // The fragment grows by one before its new last range is filled, so GetRange has a range
        // to return.
        pars->SetCount(count + 1);
        MakeParRange(doc, *pars->GetRange(count++), i);
    }
    return pars;
}

void MoveToList(TDoc &doc, bool startNew)
{
    const TListFacts facts = SelectionListFacts(doc);
    if (facts.OneList == kNoHandle)
        return;
    // A new list starts as a copy of the current one and so keeps its form; resuming takes the
    // equal list that the facts found.
    const ObjectHandle target =
        startNew ? doc.AddList(CopyAutoList(*doc.List(facts.OneList))) : facts.EqualList;
    // Resuming ends here when there is no equal list, before any paragraph is touched.
    if (target == kNoHandle)
        return;
    std::unique_ptr<TCompoundFragment> pars = ParagraphsToMove(doc, facts.OneList, !startNew);
    // Every attribute but the list stays unset, so the request carries no other paragraph format.
    TParAttrs record = AllUnsetParAttrs();
    record.List = target;
    Perform(doc, TFormatParagraphsRequest{.Fragment = pars.get(), .Attrs = record});
    ReleaseFragment(std::move(pars));
}

void ConvertCommonListToText(TDoc &doc)
{
    const ObjectHandle list = SelectionListFacts(doc).OneList;
    if (list != kNoHandle)
        Perform(doc, TConvertListToTextRequest{list});
}

// Bullet commands reason with the bullet codes, number commands with the number codes.
constexpr uint8_t kCannotShrinkBullets = 34;
constexpr uint8_t kCannotShrinkNumbers = 35;
constexpr uint8_t kCannotGrowBullets = 36;
constexpr uint8_t kCannotGrowNumbers = 37;
constexpr uint8_t kCannotPromote = 38;
constexpr uint8_t kCannotDemote = 39;
constexpr uint8_t kStyleLevelNotTied = 40;
constexpr uint8_t kStyleControlledList = 42;
constexpr uint8_t kNoListToRestart = 43;
constexpr uint8_t kNoListToResume = 44;
// ListSelectionCommands.cpp defines the same code for the same test, so a change to the number
// belongs in both places.
constexpr uint8_t kNotOneList = 88;

uint8_t LabelSizeReason(TCommandId id)
{
    switch (id) {
    case kCmdDecreaseBulletSize:
        return kCannotShrinkBullets;
    case kCmdIncreaseBulletSize:
        return kCannotGrowBullets;
    case kCmdDecreaseNumberSize:
        return kCannotShrinkNumbers;
    // Only label size ids come here, which leaves Increase number size for the default.
    default:
        return kCannotGrowNumbers;
    }
}

bool LevelStepEnabled(TCommandId id, const TListFacts &f, const EnabledRuleContext &c)
{
    const bool promote = IsPromote(id);
    // A selection without lists gets the same reason as one whose levels cannot move. This test
    // precedes the style test, so its reason is the one stored when both apply.
    if (!f.HasLists || !(promote ? f.CanPromote : f.CanDemote))
        return c.Disable(promote ? kCannotPromote : kCannotDemote);
    // Disable stores the reason and yields false, so the expression gives the verdict and records
    // the cause in one step.
    return !f.StyleControlled || c.Disable(kStyleLevelNotTied);
}

bool ContinuationEnabled(TCommandId id, const TListFacts &f, const EnabledRuleContext &c)
{
    if (f.OneList == kNoHandle)
        return c.Disable(kNotOneList);
    if (f.StyleControlled)
        return c.Disable(kStyleControlledList);
    const bool startNew = id == kCmdStartNewList;
    // Both commands need a numbered level. Beyond that, starting anew depends on the same list
    // occurring before, resuming on an equal one, and each has its own reason below.
    const bool possible = f.NumberedLevel && (startNew ? f.SameListBefore : f.EqualListBefore);
    return possible || c.Disable(startNew ? kNoListToRestart : kNoListToResume);
}

} // namespace

bool ListCommandCarried(TCommandId id)
{
    // ExecuteListCommand asks this before it calls ExecuteListCommandOn, so a command added to the
    // branches there must be accepted here too, or it never runs from that path.
    return IsPromote(id) || IsDemote(id) || IsLabelSize(id) || GalleryListCommandCarried(id) ||
           IdOneOf(id, {kCmdStartNewList, kCmdResumePreviousList, kCmdConvertToManualList9380,
                        kCmdConvertToManualList9381, kCmdRemoveBullets, kCmdRemoveNumbering}) ||
           IsEditListFormat(id) || ListSelectionCommandCarried(id) || BulletCommandCarried(id) ||
           IsListGalleryCommand(id);
}

bool ExecuteListCommandOn(TDoc &doc, TCommandId id)
{
    // Both calls return false for an id that is not theirs, which lets the branches below have it.
    if (ExecuteGalleryListCommand(doc, id) || ExecuteListSelectionCommand(doc, id))
        return true;
    if (IsListGalleryCommand(id)) {
        // The gallery's registered target runs these; the document passed in is not handed on.
        ListGalleryCommandTargetSlot().Get().RunGalleryCommand(id);
    } else if (IsPromote(id) || IsDemote(id)) {
        StepLevels(doc, IsPromote(id) ? prListLevelUp : prListLevelDown);
    } else if (id == kCmdStartNewList || id == kCmdResumePreviousList) {
        MoveToList(doc, id == kCmdStartNewList);
    } else if (IsLabelSize(id)) {
        // When the user is sent to the style's list or declines, the function still returns true,
        // so no later handler tries the id.
        if (DirectListFormatAllowed(doc, id))
            Perform(doc, TApplyListLevelFormatRequest{Grows(id)});
    } else if (id == kCmdConvertToManualList9380 || id == kCmdConvertToManualList9381) {
        ConvertCommonListToText(doc);
    } else if (id == kCmdRemoveBullets || id == kCmdRemoveNumbering) {
        if (DirectListFormatAllowed(doc, id))
            Perform(doc, TRemoveListFormattingRequest{});
    } else if (IsEditListFormat(id)) {
        // Once allowed, editing the format is the List command itself, sent through the command
        // manager.
        if (DirectListFormatAllowed(doc, id))
            GetCommandManager().Execute(kCmdList);
    } else if (BulletCommandCarried(id)) {
        // Sending the picture to the clipboard skips the question about style lists; the other
        // bullet commands must pass it.
        if (id == kCmdSendBulletPictureToClipboard || DirectListFormatAllowed(doc, id))
            ExecuteBulletCommand(doc, id);
    } else {
        return false;
    }
    return true;
}

bool ExecuteListCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc && ExecuteParagraphDialogCommand(*doc, id))
        return true;
    if (doc && ExecuteParagraphAttributeCommand(*doc, id))
        return true;
    // Without a target document nothing is tried, not even the style commands, which take no
    // document argument.
    return doc &&
           ((ListCommandCarried(id) && ExecuteListCommandOn(*doc, id)) || ExecuteStyleCommand(id));
}

bool IsListCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    if (GalleryListCommandCarried(id))
        return GalleryListCommandEnabled(id, c);
    if (IsListGalleryCommand(id))
        return ListGalleryCommandTargetSlot().Get().GalleryCommandEnabled(id);
    // Gathered only after the gallery ids have been answered, as those need no facts. From here on
    // the context's document must be set.
    const TListFacts f = c.facts.ListFacts(*c.doc);
    if (IsPromote(id) || IsDemote(id))
        return LevelStepEnabled(id, f, c);
    if (id == kCmdStartNewList || id == kCmdResumePreviousList)
        return ContinuationEnabled(id, f, c);
    if (IsLabelSize(id))
        return (Grows(id) ? f.CanGrowLabels : f.CanShrinkLabels) || c.Disable(LabelSizeReason(id));
    // Converting and editing act on a single list, so both need one list common to the selection.
    if (id == kCmdConvertToManualList9380 || id == kCmdConvertToManualList9381 ||
        IsEditListFormat(id))
        return f.OneList != kNoHandle || c.Disable(kNotOneList);
    if (ListSelectionCommandCarried(id))
        return IsListSelectionCommandEnabled(id, f, c);
    if (BulletCommandCarried(id))
        return IsBulletCommandEnabled(id, c);
    // Of the carried ids, Remove bullets and Remove numbering get here: they have no rule and stay
    // enabled.
    return true;
}
