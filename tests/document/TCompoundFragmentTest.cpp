/*
 * Checks a selection made of several text ranges: how it is put in order, cut, moved along with
 * edits, queried, copied and recycled through a pool. A range runs up to but not including its
 * end, and a fragment with nothing selected still holds one empty range, which marks a position.
 * Most tests build a fragment from a list of ranges, run one operation and compare the result as
 * text, so a failure prints the ranges. The last test covers the record of pending work after an
 * edit, which owns such a fragment.
 */
#include "document/selection/TCompoundFragment.h"
#include "document/TPostActions.h"
#include "tests/support/MemoryBallast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TTextRange R(int32_t p1, int32_t o1, int32_t p2, int32_t o2)
{
    TTextRange r;
    MakeRange(p1, o1, p2, o2, r);
    return r;
}

std::unique_ptr<TCompoundFragment> Fragment(const std::vector<TTextRange> &ranges)
{
    auto f = std::make_unique<TCompoundFragment>();
    // The count must be set first, because GetRange hands out pointers into the fragment's own
    // storage.
    f->SetCount(static_cast<int32_t>(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i)
        *f->GetRange(static_cast<int32_t>(i)) = ranges[i];
    return f;
}

std::vector<TTextRange> Ranges(const TCompoundFragment &f)
{
    // Relies on the ranges lying one after another in memory, so the pointer to the first serves
    // as the start of an array.
    return std::vector<TTextRange>(f.GetRange(0), f.GetRange(0) + f.Count());
}

std::string Show(const std::vector<TTextRange> &ranges)
{
    std::string s;
    for (const TTextRange &r : ranges)
        s += "[(" + std::to_string(r.Start.Par) + "," + std::to_string(r.Start.Offset) + "),(" +
             std::to_string(r.End.Par) + "," + std::to_string(r.End.Offset) + "))";
    return s;
}

struct FragmentCase
{
    std::vector<TTextRange> input;
    std::vector<TTextRange> expected;
};

TEST(TCompoundFragment, FreshFragmentHoldsOneEmptyRange)
{
    TCompoundFragment f;
    EXPECT_EQ(Show(Ranges(f)), Show({R(0, 0, 0, 0)}));
    EXPECT_TRUE(IsFragmentEmpty(&f));
    EXPECT_TRUE(IsFragmentEmpty(nullptr));
    EXPECT_EQ(f.Active(), f.GetRange(0));
}

TEST(TCompoundFragment, NormalizeSortsMergesAndDropsEmptyRanges)
{
    // Ranges that touch are joined, as 5 to 9 and 9 to 12 become 5 to 12, but a gap of one
    // character keeps them apart. Empty ranges go, unless there is nothing else: of the empty ones
    // at 4 and 2, the earliest stays.
    const FragmentCase cases[] = {
        {{R(0, 5, 0, 9), R(0, 9, 0, 12)}, {R(0, 5, 0, 12)}},
        {{R(0, 5, 0, 5)}, {R(0, 5, 0, 5)}},
        {{R(0, 0, 0, 0), R(1, 0, 1, 3)}, {R(1, 0, 1, 3)}},
        {{R(2, 0, 2, 4), R(0, 1, 0, 3), R(1, 0, 1, 1)},
         {R(0, 1, 0, 3), R(1, 0, 1, 1), R(2, 0, 2, 4)}},
        {{R(0, 0, 3, 0), R(1, 2, 1, 5), R(2, 0, 4, 1)}, {R(0, 0, 4, 1)}},
        {{R(0, 4, 0, 4), R(0, 2, 0, 2)}, {R(0, 2, 0, 2)}},
        {{R(0, 3, 0, 3), R(0, 3, 0, 8)}, {R(0, 3, 0, 8)}},
        {{R(0, 1, 0, 2), R(0, 3, 0, 4)}, {R(0, 1, 0, 2), R(0, 3, 0, 4)}},
    };
    for (const FragmentCase &c : cases) {
        auto f = Fragment(c.input);
        f->Normalize();
        EXPECT_EQ(Show(Ranges(*f)), Show(c.expected)) << Show(c.input);
        // After sorting, the active range is the last one in the text, whichever was active
        // before.
        EXPECT_EQ(f->Active(), f->GetRange(f->Count() - 1));
    }
}

TEST(TCompoundFragment, SubtractCutsSplitsAndNormalizes)
{
    const struct
    {
        std::vector<TTextRange> from, cut, expected;
    } cases[] = {
        {{R(0, 0, 0, 10)}, {R(0, 3, 0, 6)}, {R(0, 0, 0, 3), R(0, 6, 0, 10)}},
        {{R(0, 0, 0, 10)}, {R(0, 0, 0, 4)}, {R(0, 4, 0, 10)}},
        {{R(0, 0, 0, 10)}, {R(0, 6, 1, 0)}, {R(0, 0, 0, 6)}},
        {{R(0, 0, 0, 10)}, {R(0, 0, 0, 10)}, {R(0, 10, 0, 10)}},
        {{R(0, 0, 0, 10)}, {R(0, 10, 0, 12)}, {R(0, 0, 0, 10)}},
        {{R(0, 0, 0, 10), R(1, 0, 1, 10)},
         {R(0, 2, 0, 3), R(0, 8, 1, 2)},
         {R(0, 0, 0, 2), R(0, 3, 0, 8), R(1, 2, 1, 10)}},
    };
    // A cut inside a range leaves two pieces, and one that only touches its end changes nothing.
    // When the whole range is cut, an empty range remains at its end, (0,10), so the fragment
    // keeps a position.
    for (const auto &c : cases) {
        auto f = Fragment(c.from);
        f->Subtract(*Fragment(c.cut));
        EXPECT_EQ(Show(Ranges(*f)), Show(c.expected)) << Show(c.from) << " - " << Show(c.cut);
    }
}

TEST(TCompoundFragment, AdjustForEditShiftsEndsBehindTheEdit)
{
    TTextPos at;
    // The edit starts at offset 4 of paragraph 2. Ends at or before it, and those in other
    // paragraphs, stay where they are.
    SetPos(2, 4, at);
    const struct
    {
        int32_t oldLength, newLength;
        std::vector<TTextRange> input, expected;
    } cases[] = {
        {3, 1, {R(2, 4, 2, 5)}, {R(2, 4, 2, 4)}},
        {3, 1, {R(2, 4, 2, 8)}, {R(2, 4, 2, 6)}},
        {3, 1, {R(2, 0, 2, 4), R(3, 0, 3, 9)}, {R(2, 0, 2, 4), R(3, 0, 3, 9)}},
        {3, 0, {R(2, 6, 2, 9)}, {R(2, 4, 2, 6)}},
        {0, 2, {R(2, 4, 2, 5), R(2, 1, 2, 3)}, {R(2, 1, 2, 3), R(2, 4, 2, 7)}},
        {1, 5, {R(2, 5, 2, 6)}, {R(2, 9, 2, 10)}},
        {2, 2, {R(2, 5, 2, 9)}, {R(2, 5, 2, 9)}},
        {2, 0, {R(1, 9, 2, 5)}, {R(1, 9, 2, 4)}},
    };
    // An end behind the start moves by the new length minus the old, but not to before the start.
    // With 3 characters replaced by 1, offset 8 becomes 6, while 5 would become 3 and is held at
    // 4. The fifth case also shows the result coming back sorted.
    for (const auto &c : cases) {
        auto f = Fragment(c.input);
        f->AdjustForEdit(at, c.oldLength, c.newLength);
        EXPECT_EQ(Show(Ranges(*f)), Show(c.expected))
            << Show(c.input) << " old " << c.oldLength << " new " << c.newLength;
    }
}

TEST(TCompoundFragment, AdjustForReplaceMovesEndsThroughRemovalAndInsertion)
{
    const struct
    {
        TTextRange removed, inserted;
        std::vector<TTextRange> input, expected;
    } cases[] = {
        {R(1, 2, 3, 4), R(1, 2, 1, 7), {R(3, 6, 3, 9)}, {R(1, 9, 1, 12)}},
        {R(1, 2, 3, 4), R(1, 2, 1, 7), {R(1, 2, 1, 2)}, {R(1, 2, 1, 7)}},
        {R(1, 2, 3, 4), R(1, 2, 1, 7), {R(1, 2, 2, 0)}, {R(1, 2, 1, 7)}},
        {R(1, 2, 3, 4), R(1, 2, 1, 7), {R(0, 0, 1, 1)}, {R(0, 0, 1, 1)}},
        {R(1, 2, 3, 4), R(1, 2, 1, 7), {R(5, 1, 5, 2)}, {R(3, 1, 3, 2)}},
        {R(1, 2, 1, 4), R(1, 2, 3, 1), {R(1, 5, 1, 8)}, {R(3, 2, 3, 5)}},
        {R(1, 2, 1, 4), R(1, 2, 3, 1), {R(2, 0, 2, 3)}, {R(4, 0, 4, 3)}},
        {R(1, 2, 1, 4), R(1, 2, 1, 4), {R(1, 3, 1, 9)}, {R(1, 3, 1, 9)}},
    };
    // An end is first moved through the removal, then through the insertion. In the first case
    // (3,6) lies 2 past the removed text and goes to (1,4); the 5 inserted characters push it on
    // to (1,9). An end inside the removed text falls to its start first, as (2,0) falls to (1,2)
    // and then goes to (1,7). A range's start at the point of insertion stays, so the range comes
    // to cover the new text.
    for (const auto &c : cases) {
        auto f = Fragment(c.input);
        f->AdjustForReplace(c.removed, c.inserted);
        EXPECT_EQ(Show(Ranges(*f)), Show(c.expected))
            << Show(c.input) << " replace " << Show({c.removed}) << " by " << Show({c.inserted});
    }
}

TEST(TCompoundFragment, QueriesSeeRangesAndEnds)
{
    auto f = Fragment({R(0, 2, 0, 5), R(1, 0, 2, 3)});
    auto inner = Fragment({R(0, 3, 0, 5), R(1, 4, 1, 9)});
    EXPECT_EQ(f->IndexOfRangeContaining(R(1, 2, 2, 3)), 1);
    // The range lies partly in both ranges of the fragment, and no single one contains it.
    EXPECT_EQ(f->IndexOfRangeContaining(R(0, 4, 1, 1)), -1);
    EXPECT_TRUE(f->ContainsFragment(*inner));
    EXPECT_FALSE(inner->ContainsFragment(*f));

    TTextPos end;
    SetPos(0, 5, end);
    // Offset 5 is where the first range ends, so it is outside; the closed form counts that end as
    // inside.
    EXPECT_FALSE(IsPosInFragment(end, *f));
    EXPECT_TRUE(IsPosInFragmentClosed(end, *f));

    TTextRange span;
    GetFragmentSpan(*f, span);
    // The span runs from the first start to the last end and so takes in the unselected gap
    // between the ranges.
    EXPECT_TRUE(RangesEqual(span, R(0, 2, 2, 3)));
    EXPECT_TRUE(FragmentsEqual(*f, *CloneFragment(*f)));
    EXPECT_FALSE(FragmentsEqual(*f, *inner));
}

TEST(TCompoundFragment, AssignCopyFromAndSetRangeHandleTheFlag)
{
    auto a = Fragment({R(0, 1, 0, 2)});
    a->SetFlag(3);
    TCompoundFragment b;
    b.Assign(*a);
    EXPECT_EQ(b.Flag(), 3);
    // CopyFrom adds to what is there, so the one range from Assign plus two makes three, and the
    // last one added becomes active.
    b.CopyFrom(*Fragment({R(4, 0, 4, 1), R(5, 0, 5, 1)}));
    EXPECT_EQ(b.Count(), 3);
    EXPECT_TRUE(RangesEqual(*b.Active(), R(5, 0, 5, 1)));
    // SetRange replaces the ranges by a single one and also clears the flag.
    b.SetRange(1, 2, 3, 4);
    EXPECT_EQ(Show(Ranges(b)), Show({R(1, 2, 3, 4)}));
    EXPECT_EQ(b.Flag(), 0);
    b.InsertRange(0, R(0, 0, 0, 1));
    b.DeleteRange(1);
    EXPECT_EQ(Show(Ranges(b)), Show({R(0, 0, 0, 1)}));
}

TEST(TCompoundFragment, PoolFreesLargeBuffersAndHandsOutResetFragments)
{
    auto f = AcquireFragment();
    f->SetCount(16); // 512 bytes
    ASSERT_EQ(f->Capacity(), 512);
    f->SetFlag(1);
    // The raw pointer stays usable after the release because the pool keeps the object; it also
    // lets the test recognise the same fragment later.
    TCompoundFragment *kept = f.get();
    int32_t pooled = PooledFragmentCount();
    ReleaseFragment(std::move(f));
    EXPECT_EQ(PooledFragmentCount(), pooled + 1);
    // A buffer above 256 bytes is freed at release, so a single large selection does not hold its
    // memory while pooled.
    EXPECT_EQ(kept->Capacity(), 0);

    auto again = AcquireFragment();
    // The fragment released last is handed out first, here with a new 64-byte buffer and its flag
    // cleared.
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->Capacity(), 64);
    EXPECT_EQ(again->Flag(), 0);
    EXPECT_TRUE(IsFragmentEmpty(again.get()));

    // A buffer of at most 256 bytes goes back to the pool as it is.
    auto small = FragmentFromRange(R(0, 1, 0, 2));
    TCompoundFragment *smallKept = small.get();
    int32_t smallCapacity = small->Capacity();
    ASSERT_LE(smallCapacity, 256);
    ReleaseFragment(std::move(small));
    auto reused = AcquireFragment();
    EXPECT_EQ(reused.get(), smallKept);
    EXPECT_EQ(reused->Capacity(), smallCapacity);
    EXPECT_TRUE(IsFragmentEmpty(reused.get()));
    ReleaseFragment(std::move(again));
    ReleaseFragment(std::move(reused));
}

TEST(TCompoundFragment, PoolKeepsNothingAboveOneGibibyte)
{
    auto ballast = std::make_unique<MemoryBallast>();
    // The next checks mean something only while the ballast holds memory use above the limit, so
    // the test stops here if it does not.
    ASSERT_TRUE(IsAbovePoolMemoryLimit());

    int32_t pooled = PooledFragmentCount();
    ReleaseFragment(std::make_unique<TCompoundFragment>());
    EXPECT_EQ(PooledFragmentCount(), pooled);
    // With the memory given back, the same kind of release reaches the pool again.
    ballast.reset();
    ReleaseFragment(std::make_unique<TCompoundFragment>());
    EXPECT_EQ(PooledFragmentCount(), pooled + 1);
}

TEST(TCompoundFragment, PoolGrowsPastItsInitialSlots)
{
    std::vector<std::unique_ptr<TCompoundFragment>> many(20000);
    for (auto &f : many)
        f = std::make_unique<TCompoundFragment>();
    int32_t pooled = PooledFragmentCount();
    for (auto &f : many)
        ReleaseFragment(std::move(f));
    EXPECT_EQ(PooledFragmentCount(), pooled + 20000);
    // Takes the fragments out again into the vector, which frees them, so later tests do not start
    // with 20000 pooled ones.
    for (auto &f : many)
        f = AcquireFragment();
    EXPECT_EQ(PooledFragmentCount(), pooled);
}

TEST(TPostActions, ResetKeepsCaretAndReferencePosition)
{
    TPostActions actions;
    EXPECT_EQ(actions.FirstPage, TPostActions::kNoPage);
    EXPECT_EQ(actions.ScrollX, TPostActions::kNoScrollPoint);
    actions.FirstPage = 3;
    actions.RepaintRange = R(1, 0, 2, 0);
    actions.Selection->SetRange(1, 1, 1, 4);
    actions.ScrollX = 10;
    SetPos(4, 2, actions.Caret);
    SetPos(5, 1, actions.ReferencePos);
    // Reset returns the pending work to its starting values, with kNoPage and kNoScrollPoint
    // standing for nothing to do, and empties the selection. Caret and ReferencePos must survive
    // it, as the last two checks show.
    actions.Reset();
    EXPECT_EQ(actions.FirstPage, TPostActions::kNoPage);
    EXPECT_TRUE(RangesEqual(actions.RepaintRange, R(0, 0, 0, 0)));
    EXPECT_TRUE(IsFragmentEmpty(actions.Selection.get()));
    EXPECT_EQ(actions.ScrollX, TPostActions::kNoScrollPoint);
    EXPECT_EQ(actions.Caret.Par, 4);
    EXPECT_EQ(actions.ReferencePos.Offset, 1);
}

} // namespace
