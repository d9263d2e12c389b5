#pragma once
// The program's answers to the operations: the editing option bits are those of the
// options holder, interface updates go to the main window, the caret to the document's
// window, and the selection state is recomputed after each edit.
#include "document/EditOptions.h"
#include "document/OperationServices.h"
#include "editing/text/TextEditSeams.h"

class ProgramOperationServices : public OperationServices
{
public:
    uint32_t EditFlags() const override;
    void SetEditFlags(uint32_t flags) override;
    void SetUIUpdateRequest(int32_t) override;
    bool CaretAllowed(TDoc &doc) const override;
    void RecreateCaret(TDoc &doc) override;
    void UpdateSelectionState(TDoc &doc) override;
    void CancelSelectionMatches(TDoc &doc) override;
    void ScheduleSpellRecheck(TDoc &doc) override;
    void ShowInfoMessage(int32_t textId) override;
    void ShowFailure(const UserMessage &failure) override;
    bool SortIndexEntriesAlphabetically() const override;
};

// Of the text-edit seams the editing option and AutoCorrect's spacing lists are the
// program's so far.
class ProgramTextEditSeams : public TextEditSeams
{
public:
    bool AdjustSpacesOnSplit() const override;
    WideString OpeningChars(int32_t language) const override;
    WideString ClosingChars(int32_t language) const override;
    bool TwoSpacesAfterSentence(int32_t language) const override;
};
