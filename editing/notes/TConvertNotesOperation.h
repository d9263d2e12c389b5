#pragma once
// Switches notes between footnote and endnote: each note text field changes class; its
// paragraphs are moved by a record of their own. Running it again switches them back.
#include "document/undo/TSubOperation.h"
#include "foundation/HandleTable.h"

#include <vector>

class TConvertNotesOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    std::vector<ObjectHandle> Notes; // note text fields (fkNote)
};
