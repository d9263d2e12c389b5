#include "document/undo/TOperation.h"

namespace {

uint32_t NextOperationId()
{
    static uint32_t last = 0;
    return ++last;
}

} // namespace

TOperation::TOperation(TDoc *doc, TOperationName name) : Id(NextOperationId()), Name(name), Doc(doc)
{
}

TOperation::~TOperation()
{
    Unlink();
    // Later records may rest on the state earlier ones left: free newest first.
    while (!items_.empty())
        items_.pop_back();
    if (SelectionBefore)
        ReleaseFragment(std::move(SelectionBefore));
    if (SelectionAfter)
        ReleaseFragment(std::move(SelectionAfter));
}

void TOperation::Add(std::unique_ptr<TSubOperation> item)
{
    items_.push_back(std::move(item));
}

void TOperation::DiscardItemsFrom(int32_t first)
{
    if (first >= 0 && first < Count())
        items_.erase(items_.begin() + first, items_.end());
}

bool TOperation::IsMarkOnly() const
{
    return Name == onLockSelection || Name == onFastNavigation;
}

void TOperation::LinkWith(TOperation &partner)
{
    Unlink();
    partner.Unlink();
    linked_ = &partner;
    partner.linked_ = this;
}

void TOperation::Unlink()
{
    if (!linked_)
        return;
    // Either document may close first: neither side keeps a reference to the other.
    TOperation &partner = *linked_;
    for (TDoc **doc :
         {&partner.DocAfterUndo, &partner.DocAfterRedo, &DocAfterUndo, &DocAfterRedo}) {
        if (*doc == Doc || *doc == partner.Doc)
            *doc = nullptr;
    }
    partner.linked_ = nullptr;
    linked_ = nullptr;
}
