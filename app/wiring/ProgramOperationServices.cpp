/*
 * Lets document operations and text editing reach the options, windows, messages and AutoCorrect
 * of the program without knowing them. Options are read from their holder at each call, so a
 * change takes effect with the next edit. A document may have no window; the caret methods then
 * answer no or do nothing.
 */
#include "app/wiring/ProgramOperationServices.h"

#include "app/commands/insert/IndexCommands.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/UIUpdate.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "editing/SelectionMatches.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

uint32_t ProgramOperationServices::EditFlags() const
{
    // The holder stores the bits as a signed number; the casts here and in SetEditFlags change the
    // type, not the bits.
    return static_cast<uint32_t>(GetOptionsHolder().Edit.Flags);
}

void ProgramOperationServices::SetEditFlags(uint32_t flags)
{
    GetOptionsHolder().Edit.Flags = static_cast<int32_t>(flags);
}

// The requested value is ignored: whatever it is, a general interface update is asked for.
void ProgramOperationServices::SetUIUpdateRequest(int32_t)
{
    RequestUIUpdate();
}

bool ProgramOperationServices::CaretAllowed(TDoc &doc) const
{
    const TDocForm *form = DocumentFormOf(doc);
    // Without a window there is no place for a caret, so the answer is no.
    return form != nullptr && form->CaretAllowed();
}

void ProgramOperationServices::RecreateCaret(TDoc &doc)
{
    if (TDocForm *form = DocumentFormOf(doc))
        form->RecreateCaret();
}

void ProgramOperationServices::ScheduleSpellRecheck(TDoc &doc)
{
    doc.ScheduleSpellRecheck();
}

void ProgramOperationServices::UpdateSelectionState(TDoc &doc)
{
    DocSelection(doc).UpdateSelectionState();
}

bool ProgramTextEditSeams::AdjustSpacesOnSplit() const
{
    // The test is on one bit, and the other option bits have no effect on it.
    return (GetOptionsHolder().Edit.Flags & kEditFlagSmartCutPaste) != 0;
}

WideString ProgramTextEditSeams::OpeningChars(int32_t language) const
{
    // The characters belong to a language, so text in different languages can get different
    // spacing.
    return GetAutocorrectManager().GetLangOptions(language).TypingOpeningChars();
}

WideString ProgramTextEditSeams::ClosingChars(int32_t language) const
{
    return GetAutocorrectManager().GetLangOptions(language).TypingClosingChars();
}

bool ProgramTextEditSeams::TwoSpacesAfterSentence(int32_t language) const
{
    return GetAutocorrectManager().GetLangOptions(language).TwoSpacesAfterSentence();
}

void ProgramOperationServices::ShowInfoMessage(int32_t textId)
{
    ::ShowInfoMessage(GetUIText(textId));
}

void ProgramOperationServices::ShowFailure(const UserMessage &failure)
{
    ShowErrorMessage(FailureText(failure));
}

bool ProgramOperationServices::SortIndexEntriesAlphabetically() const
{
    return IndexEntriesSortedAlphabetically();
}

// The :: calls the free function; the plain name would find this method again and recurse without
// end.
void ProgramOperationServices::CancelSelectionMatches(TDoc &doc)
{
    ::CancelSelectionMatches(doc);
}
