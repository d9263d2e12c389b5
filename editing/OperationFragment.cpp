/*
 * Builds a private, normalised fragment, so the operation can change it without touching the
 * caller's.
 */
#include "editing/OperationFragment.h"

#include "document/selection/SelectionRanges.h"

OperationFragment::OperationFragment(const TDoc &doc, const TCompoundFragment *fragment,
                                     const TTextRange *range)
{
    // A range wins over a fragment; with neither, one default empty range is used.
    if (range || !fragment) {
        TTextRange empty{};
        fragment_ = FragmentFromRange(range ? *range : empty);
    } else {
        fragment_ = CloneFragment(*fragment);
    }
    NormalizeRanges(doc, *fragment_);
}

OperationFragment::~OperationFragment()
{
    ReleaseFragment(std::move(fragment_));
}
