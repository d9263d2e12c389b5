#pragma once
// A set of text ranges: selections, saved selections of undo records, highlight
// ranges. The ranges are TTextRange records back to back in the buffer; a fragment
// always holds at least one. Fragments are recycled through a program-wide pool
// (user-interface thread only).
#include "document/TTextPos.h"
#include "foundation/TMemory.h"

#include <memory>

class TCompoundFragment : public TMemory
{
public:
    TCompoundFragment();

    // Copies the other fragment's ranges and flag.
    void Assign(const TMemory &other) override;

    int32_t Count() const { return Size() / static_cast<int32_t>(sizeof(TTextRange)); }
    void SetCount(int32_t n);
    TTextRange *GetRange(int32_t i);
    const TTextRange *GetRange(int32_t i) const;
    // The last range: the active range of a selection.
    TTextRange *Active() { return GetRange(Count() - 1); }
    const TTextRange *Active() const { return GetRange(Count() - 1); }

    uint8_t Flag() const { return flag_; }
    void SetFlag(uint8_t flag) { flag_ = flag; }

    // Exactly one range with those ends; flag 0.
    void SetRange(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset);
    // Appends the other fragment's ranges behind these.
    void CopyFrom(const TCompoundFragment &other);
    void InsertRange(int32_t i, const TTextRange &range);
    void DeleteRange(int32_t i);

    // Sorted, merged where ranges overlap or touch, empty ranges dropped unless one is
    // all that is left.
    void Normalize();
    // Removes every part covered by other's ranges, then normalises.
    void Subtract(const TCompoundFragment &other);

    // Index of a range containing range (ends included), searched from the last; -1 if none.
    int32_t IndexOfRangeContaining(const TTextRange &range) const;
    bool ContainsFragment(const TCompoundFragment &other) const;

    // In position's paragraph, oldLength characters at its offset were replaced by
    // newLength characters.
    void AdjustForEdit(const TTextPos &position, int32_t oldLength, int32_t newLength);
    // The text of removed was replaced by text spanning inserted (same start).
    void AdjustForReplace(const TTextRange &removed, const TTextRange &inserted);

private:
    uint8_t flag_ = 0;
};

// One empty range at (0, 0), active at it, flag 0; keeps the buffer.
void ResetFragment(TCompoundFragment &fragment);
bool IsFragmentEmpty(const TCompoundFragment *fragment);
// From the start of the first range to the end of the active range.
void GetFragmentSpan(const TCompoundFragment &fragment, TTextRange &range);
bool FragmentsEqual(const TCompoundFragment &a, const TCompoundFragment &b);
bool IsPosInFragment(const TTextPos &pos, const TCompoundFragment &fragment);
bool IsPosInFragmentClosed(const TTextPos &pos, const TCompoundFragment &fragment);

// Pool. Fragments handed out hold one empty range.
std::unique_ptr<TCompoundFragment> AcquireFragment();
void EnsureFragment(std::unique_ptr<TCompoundFragment> &fragment);
std::unique_ptr<TCompoundFragment> FragmentFromRange(const TTextRange &range);
std::unique_ptr<TCompoundFragment> CloneFragment(const TCompoundFragment &other);
// Keeps the fragment for reuse; its buffer is freed when larger than 256 bytes, and
// nothing is kept once the program's allocated total passes 1 GiB.
void ReleaseFragment(std::unique_ptr<TCompoundFragment> fragment);
// Fragments the pool holds now.
int32_t PooledFragmentCount();
