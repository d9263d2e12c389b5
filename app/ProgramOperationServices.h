#pragma once
// The program's answers to the operations: interface updates go to the main window, the
// caret to the document's window, and the selection state is recomputed after each edit.
#include "document/OperationServices.h"

class ProgramOperationServices : public OperationServices
{
public:
    void SetUIUpdateRequest(int32_t) override;
    bool CaretAllowed(TDoc &doc) const override;
    void RecreateCaret(TDoc &doc) override;
    void UpdateSelectionState(TDoc &doc) override;
};
