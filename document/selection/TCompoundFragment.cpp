/*
 * Stores text ranges as back-to-back records in a TMemory buffer, where an index times kRangeBytes
 * is the byte position, and recycles whole fragments through a pool. Normalize gives the usual
 * form: sorted, separate ranges, with a single empty one standing for nothing selected. Subtract
 * and AdjustForEdit end with it, while AdjustForReplace and the plain insert and delete calls
 * leave that to the caller. References obtained from GetRange point into the buffer, so the code
 * finishes with them before it changes the number of ranges.
 */
#include "document/selection/TCompoundFragment.h"

#include "foundation/ProgramMemory.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kRangeBytes = static_cast<int32_t>(sizeof(TTextRange));
constexpr int32_t kInitialPoolSlots = 16384;
constexpr int32_t kLargestPooledCapacity = 256;

// A stack: the first Count slots own fragments, and the slots above them are null.
struct FragmentPool
{
    std::vector<std::unique_ptr<TCompoundFragment>> Slots;
    int32_t Count = 0;
};

FragmentPool &Pool()
{
    static FragmentPool pool = [] {
        FragmentPool p;
        p.Slots.resize(kInitialPoolSlots);
        return p;
    }();
    return pool;
}

bool RangeLess(const TTextRange &a, const TTextRange &b)
{
    if (int c = ComparePos(a.Start, b.Start))
        return c < 0;
    return ComparePos(a.End, b.End) < 0;
}

void MovePos(TTextPos &pos, const TTextPos &to)
{
    pos.Par = to.Par;
    pos.Offset = to.Offset;
}

// The removal step of AdjustForReplace: text [s, e) is gone.
void ShiftForRemoval(TTextPos &x, const TTextPos &s, const TTextPos &e)
{
    // A position inside the removed text falls back to the start of the removal.
    if (ComparePos(x, s) >= 0 && ComparePos(x, e) < 0) {
        MovePos(x, s);
    } else if (ComparePos(x, e) >= 0) {
        // The offset must be adjusted while x.Par still holds the old paragraph. With (2, 4)-(3,
        // 6) removed, (3, 9) becomes offset 9 + 4 - 6 = 7 in paragraph 2; a position in a later
        // paragraph changes only its Par.
        if (x.Par == e.Par)
            x.Offset += s.Offset - e.Offset;
        x.Par += s.Par - e.Par;
    }
}

// The insertion step: text now spans [s, inserted end); a range start at s stays.
void ShiftForInsertion(TTextPos &x, bool isStart, const TTextPos &s, const TTextPos &end)
{
    int c = ComparePos(x, s);
    // A range end at s does move, so a range that ended there, or was empty there, grows over the
    // inserted text.
    if (isStart ? c <= 0 : c < 0)
        return;
    // For text inserted from (2, 4) to (3, 2), position (2, 7) becomes (3, 5). Later paragraphs
    // only shift by the number of paragraphs added.
    if (x.Par == s.Par) {
        x.Par = end.Par;
        x.Offset += end.Offset - s.Offset;
    } else {
        x.Par += end.Par - s.Par;
    }
}

void ShiftForEdit(TTextPos &x, const TTextPos &position, int32_t oldLength, int32_t newLength)
{
    int32_t p = position.Offset;
    if (x.Par != position.Par || x.Offset <= p)
        return;
    // Positions within the replaced characters keep their offset but go no further than the last
    // new character. With p = 10 and 5 characters replaced by 3, offset 14 becomes 12, while 15,
    // just behind the old text, becomes 13. With nothing inserted they land on p.
    if (x.Offset < p + oldLength)
        x.Offset = std::min(x.Offset, p + std::max(newLength - 1, 0));
    else
        x.Offset += newLength - oldLength;
}

bool RangeContains(const TTextRange &outer, const TTextRange &inner)
{
    return ComparePos(outer.Start, inner.Start) <= 0 && ComparePos(outer.End, inner.End) >= 0;
}

} // namespace

TCompoundFragment::TCompoundFragment()
{
    ResetFragment(*this);
}

void TCompoundFragment::Assign(const TMemory &other)
{
    TMemory::Assign(other);
    // A plain TMemory has no flag to copy, so this fragment then keeps its own.
    if (auto *fragment = dynamic_cast<const TCompoundFragment *>(&other))
        flag_ = fragment->flag_;
}

// Changes the size only; ResetFragment and Normalize clear the range they make room for
// themselves.
void TCompoundFragment::SetCount(int32_t n)
{
    SetSize(n * kRangeBytes);
}

TTextRange *TCompoundFragment::GetRange(int32_t i)
{
    return reinterpret_cast<TTextRange *>(Data()) + i;
}

const TTextRange *TCompoundFragment::GetRange(int32_t i) const
{
    return reinterpret_cast<const TTextRange *>(Data()) + i;
}

void TCompoundFragment::SetRange(int32_t startPar, int32_t startOffset, int32_t endPar,
                                 int32_t endOffset)
{
    ResetFragment(*this);
    MakeRange(startPar, startOffset, endPar, endOffset, *GetRange(0));
}

void TCompoundFragment::CopyFrom(const TCompoundFragment &other)
{
    Append(other.Data(), other.Count() * kRangeBytes);
}

void TCompoundFragment::InsertRange(int32_t i, const TTextRange &range)
{
    Insert(&range, i * kRangeBytes, kRangeBytes);
}

void TCompoundFragment::DeleteRange(int32_t i)
{
    Delete(i * kRangeBytes, kRangeBytes);
}

void TCompoundFragment::Normalize()
{
    if (Count() == 0) {
        SetCount(1);
        ClearRange(*GetRange(0));
        return;
    }
    TTextRange *ranges = GetRange(0);
    int32_t count = Count();
    // Sorting lets one pass merge everything. It also means that Active() afterwards returns the
    // range furthest on in the text, whichever was active before.
    std::sort(ranges, ranges + count, RangeLess);
    int32_t merged = 0;
    for (int32_t i = 1; i < count; ++i) {
        TTextRange &current = ranges[merged];
        // Touching counts as overlapping: (0, 0)-(0, 3) and (0, 3)-(0, 5) become (0, 0)-(0, 5).
        // The end is only ever raised, since a range lying inside the current one must not shorten
        // it.
        if (ComparePos(ranges[i].Start, current.End) <= 0) {
            if (ComparePos(ranges[i].End, current.End) > 0)
                current.End = ranges[i].End;
        } else {
            // Merged ranges are written over the front of the same array; merged never passes i,
            // so no unread range is lost.
            ranges[++merged] = ranges[i];
        }
    }
    count = merged + 1;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!IsRangeEmpty(ranges[i]))
            ranges[kept++] = ranges[i];
    }
    // If all ranges were empty, ranges[0] has not been overwritten, and the earliest position
    // survives as the caret.
    SetCount(std::max(kept, 1));
}

void TCompoundFragment::Subtract(const TCompoundFragment &other)
{
    for (int32_t o = other.Count() - 1; o >= 0; --o) {
        const TTextRange cut = *other.GetRange(o);
        // A tail appended below lies beyond j and is not visited for this cut, which is right
        // because it begins where the cut ends. The next cut counts afresh and includes it.
        for (int32_t j = Count() - 1; j >= 0; --j) {
            TTextRange common;
            if (!IntersectRanges(&common, *GetRange(j), cut))
                continue;
            TTextRange &range = *GetRange(j);
            if (PosEqual(common.Start, range.Start)) {
                // If the cut covers the whole range, this leaves it empty at its end, for
                // Normalize to drop.
                range.Start = common.End;
            } else if (ComparePos(common.End, range.End) < 0) {
                // A cut in the middle leaves two ranges: (0, 0)-(0, 10) less (0, 3)-(0, 5) gives
                // (0, 0)-(0, 3) and the tail (0, 5)-(0, 10). The head is shortened before Append,
                // which may move the buffer that range refers to.
                TTextRange tail{common.End, range.End};
                range.End = common.Start;
                Append(&tail, kRangeBytes);
            } else {
                range.End = common.Start;
            }
        }
    }
    Normalize();
}

int32_t TCompoundFragment::IndexOfRangeContaining(const TTextRange &range) const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (RangeContains(*GetRange(i), range))
            return i;
    }
    return -1;
}

// Each range of other must fit into a single range here; one covered only by two ranges together
// does not count.
bool TCompoundFragment::ContainsFragment(const TCompoundFragment &other) const
{
    for (int32_t i = 0; i < other.Count(); ++i) {
        if (IndexOfRangeContaining(*other.GetRange(i)) < 0)
            return false;
    }
    return true;
}

void TCompoundFragment::AdjustForEdit(const TTextPos &position, int32_t oldLength,
                                      int32_t newLength)
{
    // With equal lengths ShiftForEdit would move nothing, and the fragment is not normalised
    // either.
    if (oldLength == newLength)
        return;
    for (int32_t i = 0; i < Count(); ++i) {
        ShiftForEdit(GetRange(i)->Start, position, oldLength, newLength);
        ShiftForEdit(GetRange(i)->End, position, oldLength, newLength);
    }
    // Shifting can leave ranges empty or touching.
    Normalize();
}

void TCompoundFragment::AdjustForReplace(const TTextRange &removed, const TTextRange &inserted)
{
    if (RangesEqual(removed, inserted))
        return;
    // Copies, so the values hold even if removed or inserted refers to one of the ranges being
    // changed.
    const TTextPos s = removed.Start;
    const TTextPos e = removed.End;
    const TTextPos end = inserted.End;
    for (int32_t i = 0; i < Count(); ++i) {
        TTextRange &range = *GetRange(i);
        // Both ends go through the removal first, because the insertion step expects positions in
        // the text as it stands after the removal.
        ShiftForRemoval(range.Start, s, e);
        ShiftForRemoval(range.End, s, e);
        ShiftForInsertion(range.Start, true, s, end);
        ShiftForInsertion(range.End, false, s, end);
    }
}

void ResetFragment(TCompoundFragment &fragment)
{
    fragment.SetCount(1);
    ClearRange(*fragment.GetRange(0));
    fragment.SetFlag(0);
}

bool IsFragmentEmpty(const TCompoundFragment *fragment)
{
    // A null fragment counts as empty; one holding several ranges does not, even if each of them
    // is empty.
    return !fragment || (fragment->Count() == 1 && IsRangeEmpty(*fragment->GetRange(0)));
}

void GetFragmentSpan(const TCompoundFragment &fragment, TTextRange &range)
{
    MakeRangeFromPos(fragment.GetRange(0)->Start, fragment.Active()->End, range);
}

// Compares range by range in stored order and ignores the flags.
bool FragmentsEqual(const TCompoundFragment &a, const TCompoundFragment &b)
{
    if (a.Count() != b.Count())
        return false;
    for (int32_t i = 0; i < a.Count(); ++i) {
        if (!RangesEqual(*a.GetRange(i), *b.GetRange(i)))
            return false;
    }
    return true;
}

bool IsPosInFragment(const TTextPos &pos, const TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        if (IsPosInRange(pos, *fragment.GetRange(i)))
            return true;
    }
    return false;
}

bool IsPosInFragmentClosed(const TTextPos &pos, const TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        if (IsPosInRangeClosed(pos, *fragment.GetRange(i)))
            return true;
    }
    return false;
}

std::unique_ptr<TCompoundFragment> AcquireFragment()
{
    FragmentPool &pool = Pool();
    if (pool.Count == 0)
        return std::make_unique<TCompoundFragment>();
    std::unique_ptr<TCompoundFragment> fragment = std::move(pool.Slots[--pool.Count]);
    // Fragments are pooled with whatever ranges they last held, so they are reset on the way out.
    ResetFragment(*fragment);
    return fragment;
}

void EnsureFragment(std::unique_ptr<TCompoundFragment> &fragment)
{
    if (!fragment)
        fragment = AcquireFragment();
}

std::unique_ptr<TCompoundFragment> FragmentFromRange(const TTextRange &range)
{
    // Relies on AcquireFragment handing out exactly one range, which is then overwritten.
    std::unique_ptr<TCompoundFragment> fragment = AcquireFragment();
    *fragment->GetRange(0) = range;
    return fragment;
}

std::unique_ptr<TCompoundFragment> CloneFragment(const TCompoundFragment &other)
{
    std::unique_ptr<TCompoundFragment> fragment = AcquireFragment();
    fragment->Assign(other);
    return fragment;
}

void ReleaseFragment(std::unique_ptr<TCompoundFragment> fragment)
{
    // The fragment was passed by value, so returning here destroys it instead of pooling it.
    if (!fragment || IsAbovePoolMemoryLimit())
        return;
    if (fragment->Capacity() > kLargestPooledCapacity)
        fragment->SetSize(0);
    FragmentPool &pool = Pool();
    // Doubles a full pool, at first from 16384 to 32768 slots.
    if (pool.Count == static_cast<int32_t>(pool.Slots.size()))
        pool.Slots.resize(pool.Slots.size() * 2);
    pool.Slots[pool.Count++] = std::move(fragment);
}

int32_t PooledFragmentCount()
{
    return Pool().Count;
}
