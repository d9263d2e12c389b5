#pragma once
// Exchanges the document's hyphenation settings with the stored ones, whole.
#include "document/TDoc.h"
#include "document/undo/TSubOperation.h"

class TChangeHyphOptionsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override { std::swap(Doc->Hyphenation, Stored); }

    THyphenationSettings Stored{};
};
