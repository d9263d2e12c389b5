#pragma once
// One recorded change of a document, kept in the operation that was open when it was
// made so that undo and redo can run it again. Most kinds hold the state the change
// replaced and exchange it with the document's, so one Apply undoes and the next redoes.
class TDoc;

class TSubOperation
{
public:
    explicit TSubOperation(TDoc *doc) : Doc(doc) {}
    TSubOperation(const TSubOperation &) = delete;
    TSubOperation &operator=(const TSubOperation &) = delete;
    virtual ~TSubOperation() = default;

    // The undo direction; for the exchanging kinds also the redo.
    virtual void Apply() = 0;
    // The first run and every redo.
    virtual void Execute() { Apply(); }

    TDoc *Doc; // never owned
};
