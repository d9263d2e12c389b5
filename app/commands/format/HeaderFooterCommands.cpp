/*
 * Runs the header and footer commands, the section break kinds and the section merges, and answers
 * their checked states. ExecuteHeaderFooterCommand finds the target document and passes it to
 * ExecuteHeaderFooterCommandOn, which sorts the ids. Break and merge commands work from the
 * caret's paragraph, whether or not a header is open. The others, apart from entering and leaving,
 * act only while the document's EditedHeaderFooter holds a handle, and they end with an immediate
 * UI update.
 */
#include "app/commands/format/HeaderFooterCommands.h"

#include "app/commands/view/ViewCommands.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/view/CaretAndView.h"
#include "document/view/DocumentTextHiding.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "editing/sections/SectionMerge.h"
#include "editing/sections/SectionOperations.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/board/BoardMemories.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kRemoveHeaderFooterOnceEntry = 15;

bool Editing(const TDoc &doc)
{
    return doc.EditedHeaderFooter != kNoHandle;
}

// The question comes up only when the edited header or footer is not shared yet; one that is
// shared goes straight to the request. Any answer but Yes leaves the document as it was.
void SameAsPreviousCommand(TDoc &doc)
{
    if (!EditedHeaderFooterIsShared(doc) &&
        ShowMessageBoxOnce(GetUIText(kTextDoYouWantToRemoveThis), mtConfirmation,
                           kRemoveHeaderFooterOnceEntry) != mrYes)
        return;
    Perform(doc, TSameAsPreviousRequest{});
    RefreshEditedHeaderFooter(doc);
}

void ChangeBreakAtCaret(TDoc &doc, TCommandId id)
{
    // The kind is the id's distance from the first break id, so the ids must stay contiguous and
    // in the order of the kinds: the first gives 0, the third gives 2.
    Perform(doc, TChangeSectionBreakRequest{doc.Caret.Par,
                                            static_cast<uint8_t>(id - kCmdFirstSectionBreakKind)});
    // The Sections page shows the section whose break changed.
    BoardMemoriesOf(doc).section = doc.SectionOfPar(doc.Caret.Par);
}

bool IsSectionMergeCommand(TCommandId id)
{
    return id == kCmdDeleteSectionBreakAndMergeNextSectionIntoPreviousOne ||
           id == kCmdDeleteSectionBreakAndMergePreviousSectionIntoNextOne;
}

// The break ending the caret's paragraph goes; the section that survives keeps the
// properties of the one the command names.
void MergeSectionsAtCaret(TDoc &doc, TCommandId id)
{
    const std::vector<TSection *> &sections = doc.Sections();
    const auto caretSection =
        std::find(sections.begin(), sections.end(), doc.SectionEndedBy(doc.Caret.Par));
    // Nothing merges when the caret's paragraph ends no section or ends the last one. The end test
    // must come first, because the iterator may not step past the end.
    if (caretSection == sections.end() || caretSection + 1 == sections.end())
        return;
    // Both handles are read before the request runs, so the section list is not touched after the
    // document has changed.
    ObjectHandle previous = (*caretSection)->Handle;
    ObjectHandle next = (*(caretSection + 1))->Handle;
    // The commands differ only in the order of the handles: with sections A and B round the break,
    // merging the next into the previous passes {B, A}, the other passes {A, B}.
    if (id == kCmdDeleteSectionBreakAndMergeNextSectionIntoPreviousOne)
        Perform(doc, TAssignSectionPropertiesRequest{next, previous});
    else
        Perform(doc, TAssignSectionPropertiesRequest{previous, next});
}

} // namespace

bool HeaderFooterCommandCarried(TCommandId id)
{
    return id == kCmdHeaderFooter || id == kCmdSameAsPrevious || id == kCmdShowHideDocumentText ||
           id == kCmdSwitchBetweenHeaderAndFooter || id == kCmdShowPrevious || id == kCmdShowNext ||
           id == kCmdCloseHeaderFooter ||
           (id >= kCmdFirstSectionBreakKind && id <= kCmdLastSectionBreakKind) ||
           IsSectionMergeCommand(id);
}

bool ExecuteHeaderFooterCommandOn(TDoc &doc, TCommandId id)
{
    // The last branch below takes whatever id is left as Show previous, so an id of another family
    // has to stop here.
    if (!HeaderFooterCommandCarried(id))
        return false;
    if (id >= kCmdFirstSectionBreakKind && id <= kCmdLastSectionBreakKind) {
        ChangeBreakAtCaret(doc, id);
        return true;
    }
    if (IsSectionMergeCommand(id)) {
        MergeSectionsAtCaret(doc, id);
        return true;
    }
    if (id == kCmdHeaderFooter || id == kCmdCloseHeaderFooter) {
        // Headers and footers are edited on whole pages: hidden white space shows first.
        if (!Editing(doc))
            ShowHiddenWhiteSpace();
        // Entering and leaving make the same call; only the white space step above looks at
        // whether editing is already on.
        EditHeaderFooter(doc, kNoHandle, doc.CurrentPage, nullptr);
    } else if (!Editing(doc)) {
        // Outside header editing the remaining commands do nothing, yet count as run.
        return true;
    } else if (id == kCmdShowHideDocumentText) {
        doc.SetStateFlag(sfDocumentTextHidden, !doc.StateFlag(sfDocumentTextHidden));
        GetCaretAndView().Repaint(doc);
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
    const TSection *section = doc.SectionEndedBy(doc.Caret.Par);
    return section ? section->Format.BreakFlag : -1;
}

int HeaderFooterCommandState(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (id == kCmdHeaderFooter)
        return doc && Editing(*doc) ? 1 : 0;
    if (id == kCmdSameAsPrevious)
        return doc && EditedHeaderFooterIsShared(*doc) ? 1 : 0;
    if (id == kCmdShowHideDocumentText)
        return doc && doc->StateFlag(sfDocumentTextHidden) ? 1 : 0;
    // When the caret's paragraph ends no section the kind is -1, which equals no id's distance, so
    // every break kind shows unchecked.
    if (id >= kCmdFirstSectionBreakKind && id <= kCmdLastSectionBreakKind)
        return doc && SectionBreakKindAtCaret(*doc) == int(id - kCmdFirstSectionBreakKind) ? 1 : 0;
    return -1;
}
