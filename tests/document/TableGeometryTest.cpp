/*
 * Checks twip comparisons that ignore small differences, and the snapping of a value to a ruler
 * grid. SnapToRulerGrid weighs candidate positions against the grid of the measuring unit
 * currently shown, so each test first installs a unit through ShownUnit. A candidate close enough
 * wins over the grid, and the last argument switches all snapping off.
 */
#include "document/tables/TableGeometry.h"

#include "foundation/MeasureUnits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kUnset = INT32_MIN;

// Differences of up to 3 twips count as none: 100 against 97 gives 0, while 100 against 96 gives
// the full 4, not the excess over the tolerance.
TEST(TableGeometry, TolerantTwipComparisons)
{
    struct Case
    {
        int32_t a, b, difference;
    };
    for (Case c :
         {Case{100, 97, 0}, Case{100, 96, 4}, Case{97, 100, 0}, Case{96, 100, -4}, Case{5, 5, 0}}) {
        EXPECT_EQ(TwipsDifference(c.a, c.b), c.difference) << c.a << " " << c.b;
        EXPECT_EQ(TwipsNearlyEqual(c.a, c.b), c.difference == 0);
    }
    const std::vector<int32_t> values = {100, 203, 205, 400};
    EXPECT_EQ(FindNearlyEqualValue(204, values), 205); // scanned from the end
    EXPECT_EQ(FindNearlyEqualValue(98, values), 100);
    // No entry lies within 3 of 300, so the value itself comes back, as it does for an empty list.
    EXPECT_EQ(FindNearlyEqualValue(300, values), 300);
    EXPECT_EQ(FindNearlyEqualValue(300, {}), 300);
}

class SnapToRulerGridTest : public ::testing::Test
{
protected:
    // The grid of the unit shown for as long as the returned installation lives.
    struct ShownUnit
    {
        explicit ShownUnit(TMeasureUnit unit) : fixed(unit) {}
        // Declared before the installation, which is handed this object: members are built in this
        // order and destroyed in reverse, so the installation ends while the unit still exists.
        FixedMeasureUnit fixed;
        ScopedService<MeasureUnitSource> installed{MeasureUnitSourceSlot(), fixed};
    };
};

TEST_F(SnapToRulerGridTest, GridOfEachUnit)
{
    struct Case
    {
        TMeasureUnit unit;
        int32_t value, snapped;
    };
    const Case cases[] = {
        {TMeasureUnit::Inch, 1000, 994},      // 11 × 90 = 990 is 0.69 inch, shown as 994
        {TMeasureUnit::Inch, 1035, 1080},     // 11.5 steps rounds to even 12
        {TMeasureUnit::Inch, 945, 907},       // 10.5 steps round to even 10: 900 is 0.63 inch
        {TMeasureUnit::Centimetre, 300, 283}, // 4 × 70.875 = 283.5 → 284 → 1.58 cm → 283
        {TMeasureUnit::Point, 1000, 1020},    // 17 × 60
        {TMeasureUnit::Pica, -170, -120},     // -1.42 steps → -1
        {TMeasureUnit::Millimetre, 200, 227}, // 4 × 56.7 = 226.8 → 227
        {TMeasureUnit::Inch, 0, 0},
    };
    for (const Case &c : cases) {
        // Lives for one pass of the loop, so each unit is taken out again before the next case
        // installs its own.
        const ShownUnit shown(c.unit);
        EXPECT_EQ(SnapToRulerGrid(c.value, kUnset, {}, false), c.snapped)
            << static_cast<int>(c.unit) << " " << c.value;
    }
}

// Being nearer than the grid is not required: with value 1000 a candidate at 1090 wins although
// the grid line at 990 is closer. The reach ends somewhere between 90 and 96 twips.
TEST_F(SnapToRulerGridTest, CandidatesWithinReachBeatTheGrid)
{
    const ShownUnit inches(TMeasureUnit::Inch);
    struct Case
    {
        const char *name;
        // The single extra candidate is examined before the list, and on equal distance the
        // earlier one examined is kept, so 1030 beats 970 when it is the extra one. kUnset means
        // there is none.
        int32_t value, extra;
        std::vector<int32_t> list;
        int32_t expected;
    };
    const Case cases[] = {
        {"candidate 90 away beats grid 10 away", 1000, 1090, {}, 1090},
        {"candidate 96 away does not", 1000, 1096, {}, 994},
        {"nearest candidate wins", 1000, 1050, {1020, 1080}, 1020},
        {"tie keeps the one examined first", 1000, 1030, {970}, 1030},
        {"tie within the list keeps its last", 1000, kUnset, {970, 1030}, 1030},
        {"unset entries are skipped", 1000, kUnset, {kUnset}, 994},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SnapToRulerGrid(c.value, c.extra, c.list, false), c.expected) << c.name;
}

TEST_F(SnapToRulerGridTest, AltKeepsTheValue)
{
    const ShownUnit inches(TMeasureUnit::Inch);
    // Neither the candidate 3 twips away nor the grid moves the value when the last argument is
    // true.
    EXPECT_EQ(SnapToRulerGrid(1003, 1000, {}, true), 1003);
}

} // namespace
