// Shape properties: which values a set keeps, its order, custom wrap polygons, its RTF
// text; and the shape's own answers (horizontal rules, scales, fitting).
#include "DocTestFixture.h"

#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/TShape.h"
#include "document/shapes/TShapeProps.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Copies the pairs in their stored order, so comparing the result also checks the sorting by
// number.
Pairs PairsOf(const TShapeProps &props)
{
    Pairs out;
    for (const TShapeProps::Pair &p : props.Pairs())
        out.emplace_back(p.Number, p.Value);
    return out;
}

TEST(ShapePropsTest, SetPropKeepsOnlyValuesThatDifferFromTheDefaultInNumberOrder)
{
    struct Case
    {
        const char *name;
        Pairs sets; // applied in order to a set holding fillColor 255
        Pairs expected;
    };
    // Each case starts from the single pair 385 = 255. Setting a property to its default normally
    // removes the pair, but 944 and 120 stay even then, so a value set on purpose can be told from
    // an absent one. A number with no default, such as 917, stays even at 0.
    const Case cases[] = {
        {"the default fill colour removes the pair", {{385, 0xFFFFFF}}, {}},
        {"layout in cell is kept at its default", {{944, 1}}, {{385, 255}, {944, 1}}},
        {"lock aspect ratio is kept at its default", {{120, 0}}, {{120, 0}, {385, 255}}},
        {"the unset value always removes", {{385, 0x80000000}}, {}},
        {"an existing pair is overwritten in place", {{385, 7}}, {{385, 7}}},
        {"a new pair goes before the first higher number",
         {{948, 1}, {1, 75}, {917, 40}},
         {{1, 75}, {385, 255}, {917, 40}, {948, 1}}},
        {"a number without a default is kept at any value", {{917, 0}}, {{385, 255}, {917, 0}}},
        {"posrelh 2 is its default", {{912, 2}}, {{385, 255}}},
    };
    for (const Case &c : cases) {
        TShapeProps props;
        props.SetProp(385, 255);
        for (const auto &[number, value] : c.sets)
            props.SetProp(number, int32_t(value));
        EXPECT_EQ(PairsOf(props), c.expected) << c.name;
    }
}

TEST(ShapePropsTest, AbsentPropertiesReadAsTheirDefaults)
{
    const TShapeProps props;
    EXPECT_EQ(props.GetProp(385), 0xFFFFFF);
    EXPECT_EQ(props.GetProp(900), 114305);
    // A default can be read without a pair being there: 944 answers 1 here while HasProp says
    // false. Numbers with no default answer kPropUnset.
    EXPECT_EQ(props.GetProp(944), 1);
    EXPECT_EQ(props.GetProp(1), kPropUnset);
    EXPECT_EQ(props.GetProp(12345), kPropUnset);
    EXPECT_FALSE(props.HasProp(944));
}

TEST(ShapePropsTest, OnlyAPolygonOfThreePointsOtherThanTheSquareIsCustom)
{
    const struct
    {
        std::vector<WrapPoint> polygon;
        bool custom;
    } cases[] = {
        {{}, false},
        {{{0, 0}, {21600, 21600}}, false},
        {DefaultWrapSquare(), false},
        {{{0, 0}, {21600, 0}, {0, 21600}}, true},
        {{{21600, 0}, {21600, 21600}, {0, 21600}, {0, 1}}, true},
    };
    for (const auto &c : cases) {
        TShapeProps props;
        props.WrapPolygon = c.polygon;
        EXPECT_EQ(props.HasCustomWrapPolygon(), c.custom) << c.polygon.size() << " points";
    }
}

TEST(ShapePropsTest, EqualsComparesFixedFieldsPolygonAndPairs)
{
    TShapeProps a;
    a.SetProp(385, 1);
    a.NaturalWidth = 100;
    TShapeProps b;
    b.Assign(a);
    EXPECT_TRUE(a.Equals(b));
    b.WrapPolygon = {{1, 2}};
    EXPECT_FALSE(a.Equals(b));
    // Assigning again puts the polygon back, so the next difference lies in the pairs alone.
    b.Assign(a);
    b.SetProp(385, 2);
    EXPECT_FALSE(a.Equals(b));
}

TEST(ShapePropsTest, PicturePropsTextNamesKnownPropertiesOnly)
{
    TShapeProps props;
    props.SetProp(1, 75);
    props.SetProp(385, 8421504);
    props.SetProp(700, 5); // not one of the system's properties
    // The groups follow the order of the numbers, and 700, which has no known name, is left out
    // without an error.
    EXPECT_EQ(props.WritePictureProps(),
              "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fillColor}{\\sv 8421504}}");
}

class ShapeTest : public DocTestFixture
{
};

TEST_F(ShapeTest, ANewShapeIsAPictureFrameAtFullScaleWithNoPicture)
{
    TShape shape(&NewDoc());
    // The one pair a new shape starts with is its shape type, 75.
    EXPECT_EQ(PairsOf(shape.Props), (Pairs{{1, 75}}));
    EXPECT_EQ(shape.GetScale(), std::make_pair(100, 100));
    EXPECT_EQ(shape.Props.Rect, ShapeRect{});
    EXPECT_EQ(shape.Picture().ImageKind, gkNone);
    EXPECT_TRUE(shape.Picture().Unloaded());
}

TEST_F(ShapeTest, HorizontalRulesAreKnownByTheirRuleProperties)
{
    const struct
    {
        Pairs props;
        bool rule;
    } cases[] = {
        {{}, false},
        {{{915, 100}}, true},
        {{{917, 30}}, true},
        {{{918, 2000}}, true},
        {{{948, 1}}, true},
        {{{948, 0}}, false},
        {{{916, 1}, {947, 1}}, false},
    };
    TDoc &doc = NewDoc();
    for (const auto &c : cases) {
        TShape shape(&doc);
        for (const auto &[number, value] : c.props)
            shape.Props.SetProp(number, value);
        EXPECT_EQ(shape.IsHorizontalRule(), c.rule) << PairsOf(shape.Props).size();
    }
}

TEST_F(ShapeTest, HorizontalLineDefaultsMakeAFilledRuleOfAtLeastThirtyTwips)
{
    TShapeProps props;
    props.SetProp(1, 75);
    props.SetProp(385, 8421504);
    SetHorizontalLineDefaults(props);
    // The shape type changes from 75 to 1, while the fill colour already set is kept. 917 was
    // absent and becomes 30; the second call below shows that a height of 200 is left alone.
    EXPECT_EQ(
        PairsOf(props),
        (Pairs{
            {1, 1}, {385, 8421504}, {443, 1}, {508, 0}, {917, 30}, {946, 1}, {947, 1}, {948, 1}}));
    props.SetProp(917, 200);
    SetHorizontalLineDefaults(props);
    EXPECT_EQ(props.GetProp(917), 200);
}

TEST_F(ShapeTest, ScalesFollowTheFitFlagAndFittingNeverEnlarges)
{
    TShape shape(&NewDoc());
    shape.Props.NaturalWidth = 4000;
    shape.Props.NaturalHeight = 1000;
    // The smaller ratio wins and serves both directions: 2000 / 4000 is 50 percent and 2000 / 1000
    // is 200, so the result is 50 and the size 2000 by 500.
    shape.FitScale(2000, 2000, true);
    EXPECT_EQ(shape.GetScale(), std::make_pair(50, 50));
    EXPECT_EQ(shape.ScaledSize(), std::make_pair(2000, 500));
    // The ratios would be 225 and 900 percent here, but fitting stops at 100.
    shape.FitScale(9000, 9000, true);
    EXPECT_EQ(shape.GetScale(), std::make_pair(100, 100));
    // With the flag on, UniformScale answers for both directions and the separate scales are
    // passed over.
    shape.Props.FitToTextWidth = true;
    shape.Props.UniformScale = 25;
    EXPECT_EQ(shape.GetScale(), std::make_pair(25, 25));
}

TEST_F(ShapeTest, PixelSizeIsTheNaturalSizeOnTheScreenAtMost4000)
{
    TShape shape(&NewDoc());
    shape.Props.NaturalWidth = 1440;
    // At 96 pixels to 1440 twips this would be 9600 pixels, cut to 4000. The limit works on each
    // side alone: the width stays 96 and the proportions are not kept.
    shape.Props.NaturalHeight = 100 * 1440;
    EXPECT_EQ(shape.GetPixelSize(), (TPoint{96, 4000}));
}

} // namespace
