#pragma once
// The fragment an operation works on: the range when one is given, else a normalised
// copy of the caller's fragment. Held from the fragment pool and returned to it.
#include "document/selection/TCompoundFragment.h"

#include <memory>

class TDoc;

class OperationFragment
{
public:
    OperationFragment(const TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range);
    ~OperationFragment();
    OperationFragment(const OperationFragment &) = delete;
    OperationFragment &operator=(const OperationFragment &) = delete;

    TCompoundFragment &operator*() { return *fragment_; }
    TCompoundFragment *operator->() { return fragment_.get(); }
    // Only a caret: one empty range.
    bool IsCaret() const { return IsFragmentEmpty(fragment_.get()); }

private:
    std::unique_ptr<TCompoundFragment> fragment_;
};
