/*
 * Runs the header and footer commands and the commands for the kind of section break, and reports
 * the checked state of those that have one. EditedHeaderFooter tells whether a header or footer is
 * being edited, and the commands that act on it do nothing otherwise. The break kinds are a run of
 * ids whose distance from the first is the kind itself, both when setting and when comparing.
 */
#include "app/HeaderFooterCommands.h"

#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "editing/HeaderFooterEditing.h"
#include "editing/SectionOperations.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/UITextCatalogue.h"

namespace {

constexpr int32_t kTextRemoveHeaderFooter = 940;
constexpr int32_t kRemoveHeaderFooterOnceEntry = 15;

bool Editing(const TDoc &doc)
{
    return doc.EditedHeaderFooter != kNoHandle;
}

void SameAsPreviousCommand(TDoc &doc)
{
    // The question is asked only when the edited header or footer is not shared yet; any answer
    // but Yes leaves everything as it was.
    if (!EditedHeaderFooterIsShared(doc) &&
        ShowMessageBoxOnce(GetUIText(kTextRemoveHeaderFooter), mtConfirmation,
                           kRemoveHeaderFooterOnceEntry) != mrYes)
        return;
    Perform(doc, ocSameAsPrevious);
    RefreshEditedHeaderFooter(doc);
}

void ChangeBreakAtCaret(TDoc &doc, TCommandId id)
{
    int32_t par = doc.Caret.Par;
    // The first id of the run gives kind 0 and the third gives 2.
    uint8_t kind = static_cast<uint8_t>(id - kCmdFirstSectionBreakKind);
    PerformWith2Args(doc, ocChangeSectionBreak, &par, &kind);
}

} // namespace

bool HeaderFooterCommandCarried(TCommandId id)
{
    return id == kCmdHeaderFooter || id == kCmdSameAsPrevious ||
           id == kCmdSwitchBetweenHeaderAndFooter || id == kCmdShowPrevious || id == kCmdShowNext ||
           id == kCmdCloseHeaderFooter ||
           (id >= kCmdFirstSectionBreakKind && id <= kCmdLastSectionBreakKind);
}

bool ExecuteHeaderFooterCommandOn(TDoc &doc, TCommandId id)
{
    if (!HeaderFooterCommandCarried(id))
        return false;
    if (id >= kCmdFirstSectionBreakKind && id <= kCmdLastSectionBreakKind) {
        ChangeBreakAtCaret(doc, id);
        return true;
    }
    if (id == kCmdHeaderFooter || id == kCmdCloseHeaderFooter) {
        // Opening and closing make the same call; the difference is not made here.
        EditHeaderFooter(doc, kNoHandle, doc.CurrentPage, nullptr);
    } else if (!Editing(doc)) {
        // The command still counts as run, but the update of the user interface is skipped.
        return true;
    } else if (id == kCmdSameAsPrevious) {
        SameAsPreviousCommand(doc);
    } else if (id == kCmdSwitchBetweenHeaderAndFooter) {
        SwitchHeaderFooter(doc);
    } else {
        ShowNeighbourHeaderFooter(doc, id == kCmdShowNext);
    }
    UpdateUINow();
    return true;
}

bool ExecuteHeaderFooterCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    return doc && ExecuteHeaderFooterCommandOn(*doc, id);
}

int SectionBreakKindAtCaret(const TDoc &doc)
{
    const TPar *par = doc.ParagraphAt(doc.Caret.Par);
    const TSection *section = par ? doc.Section(par->GetSectionAtEnd()) : nullptr;
    // No kind is negative, so -1 leaves all the break commands unchecked.
    return section ? section->Format.BreakFlag : -1;
}

int HeaderFooterCommandState(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (id == kCmdHeaderFooter)
        return doc && Editing(*doc) ? 1 : 0;
    if (id == kCmdSameAsPrevious)
        return doc && EditedHeaderFooterIsShared(*doc) ? 1 : 0;
    if (id >= kCmdFirstSectionBreakKind && id <= kCmdLastSectionBreakKind)
        return doc && SectionBreakKindAtCaret(*doc) == int(id - kCmdFirstSectionBreakKind) ? 1 : 0;
    return -1;
}
