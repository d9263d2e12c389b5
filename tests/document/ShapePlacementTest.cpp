// Floating shape placement: stored rectangles against their references on a page, and
// page rectangles back to stored offsets.
#include "DocTestFixture.h"

#include "document/shapes/TShape.h"

namespace {

// A letter page, margins 1800 left, 1440 right, 1440 top, 1080 bottom; the anchor box in a
// column at (1800, 1440) with 100 twips of left and top inset, its paragraph 600 down.
PlacementFrame LetterFrame()
{
    // Sums that recur in the expected values: the right margin starts at 12240 - 1440 = 10800 and
    // the bottom one at 15840 - 1080 = 14760. The column's text starts at 1800 + 100 = 1900 and
    // ends at 1800 + 9000 - 200 = 10600, and the paragraph's top is 1440 + 100 + 600 = 2140.
    PlacementFrame f;
    f.PageWidth = 12240;
    f.PageHeight = 15840;
    f.MarginLeft = 1800;
    f.MarginRight = 1440;
    f.MarginTop = 1440;
    f.MarginBottom = 1080;
    f.TextWidth = 9000;
    f.BodyTop = 1440;
    f.BodyBottom = 1080;
    f.BoxWidth = 9000;
    f.InsetLeft = 100;
    f.InsetTop = 100;
    f.InsetRight = 200;
    f.ChainLeft = 1800;
    f.ChainTop = 1440;
    f.ParTop = 600;
    f.ParLeftIndent = 360;
    f.ParRightIndent = 720;
    return f;
}

// An alignment and its reference for each direction. Alignment 0 is absolute, 1 left or top, 2
// centred, 3 right or bottom. Of the references, 0 is the margins, 1 the page, 2 the column or
// paragraph, 3 the character or line, 5 the right or bottom margin area, 6 inside and 7 outside.
struct Position
{
    int32_t posh, posrelh, posv, posrelv;
};

class ShapePlacementTest : public DocTestFixture
{
protected:
    TShape &NewShape(const Position &p, int32_t wrapKind = kWrapSquare)
    {
        // Each shape gets a document of its own, the one fetched again from docs.back() below;
        // another NewDoc call in between would put the shape into the wrong document.
        auto shape = std::make_unique<TShape>(&NewDoc());
        shape->Props.WrapKind = wrapKind;
        shape->Props.SetProp(kSpPosH, p.posh);
        shape->Props.SetProp(kSpPosRelH, p.posrelh);
        shape->Props.SetProp(kSpPosV, p.posv);
        shape->Props.SetProp(kSpPosRelV, p.posrelv);
        TDoc &doc = *docs.back();
        return *doc.Shape(doc.AddShape(std::move(shape)));
    }
};

TEST_F(ShapePlacementTest, PlacedRectangleByAlignmentAndReference)
{
    struct Case
    {
        const char *name;
        Position pos;
        ShapeRect stored;
        TRect expected;
        // Changes the frame for one case; null leaves the letter page as it is.
        void (*adjust)(PlacementFrame &) = nullptr;
    };
    const ShapeRect r{200, 300, 1200, 800}; // 1000 wide, 500 high
    // For absolute positions the stored rectangle gives the offset, for the others only its size
    // counts. Centred between the margins is 1800 + (9000 - 1000) / 2 = 5800. Right of the column
    // ends at 10600 - 720 = 9880, and a vertical position of 3 against the paragraph puts the
    // shape's bottom on its top, 2140 - 500 = 1640. In a table the column's page position is left
    // out: the top is 100 + 600 + 300 = 1000.
    const Case cases[] = {
        {"left of the page ends at the left margin", {1, 1, 0, 1}, r, {800, 300, 1800, 800}},
        {"right of the page starts at the right margin", {3, 1, 0, 1}, r, {10800, 300, 11800, 800}},
        {"absolute to the margins", {0, 0, 0, 0}, r, {2000, 1740, 3000, 2240}},
        {"centred between the margins, at the bottom margin",
         {2, 0, 3, 0},
         r,
         {5800, 14260, 6800, 14760}},
        {"right of the right margin area, top of the bottom margin area",
         {3, 5, 1, 5},
         r,
         {11240, 14760, 12240, 15260}},
        {"absolute in the column and paragraph", {0, 2, 0, 2}, r, {2100, 2440, 3100, 2940}},
        {"left of the column: the paragraph's indent", {1, 3, 2, 3}, r, {2260, 1890, 3260, 2390}},
        {"right of the column: less the right indent", {3, 2, 3, 2}, r, {8880, 1640, 9880, 2140}},
        {"outside margin area on an even page is the left one",
         {2, 7, 0, 7},
         r,
         {400, 15060, 1400, 15560}},
        {"inside margin area on an odd mirrored page: the swapped left margin",
         {2, 6, 0, 1},
         r,
         {220, 300, 1220, 800},
         [](PlacementFrame &f) {
             // The frame arrives with its margins already swapped for the mirrored page, so the
             // inside area is 1440 wide and the shape starts at (1440 - 1000) / 2 = 220.
             f.PageIndex = 1;
             std::swap(f.MarginLeft, f.MarginRight);
         }},
        {"a header shape centred to the margin is centred on the page",
         {0, 1, 2, 0},
         r,
         {200, 7670, 1200, 8170},
         [](PlacementFrame &f) { f.InHeaderFooter = true; }},
        {"a header shape at the top margin goes to the top margin area",
         {0, 1, 0, 0},
         r,
         {200, 300, 1200, 800},
         [](PlacementFrame &f) { f.InHeaderFooter = true; }},
        {"a footer growing upward keeps the margin",
         {0, 1, 0, 0},
         r,
         {200, 1740, 1200, 2240},
         [](PlacementFrame &f) {
             f.InHeaderFooter = true;
             f.InBottomAnchoredBox = true;
         }},
        {"in a table both references are the cell",
         {2, 1, 0, 1},
         r,
         {3950, 1000, 4950, 1500},
         [](PlacementFrame &f) { f.InTable = true; }},
    };
    for (const Case &c : cases) {
        // A fresh frame for each case, so that one case's adjustment does not reach the next.
        PlacementFrame frame = LetterFrame();
        if (c.adjust)
            c.adjust(frame);
        TShape &shape = NewShape(c.pos);
        EXPECT_EQ(shape.ComputePlacement(c.stored, frame, shape.Props), c.expected) << c.name;
    }
}

TEST_F(ShapePlacementTest, DraftViewsPutShapesAtTheParagraphTopByTheNearestAlignment)
{
    struct Case
    {
        const char *name;
        uint8_t viewMode;
        int32_t wrapKind;
        ShapeRect stored;
        uint8_t alignment;
        int32_t left;
    };
    // The stored position only picks the nearest alignment; the shape is then set by that
    // alignment in the text width, starting at 1900. Right is 1900 + 5800 - 1000 = 6700, and
    // centred is 1900 + (5800 - 1000) / 2 = 4300.
    const Case cases[] = {
        {"near the left", vmDraft, kWrapSquare, {300, 900, 1300, 1400}, kPosLeft, 1900},
        {"near the right", vmDraft, kWrapSquare, {7600, 900, 8600, 1400}, kPosRight, 6700},
        {"the middle is left unless top and bottom",
         vmDraft,
         kWrapSquare,
         {4000, 0, 5000, 500},
         kPosLeft,
         1900},
        {"the middle of a top-and-bottom shape is centred",
         vmDraft,
         kWrapTopBottom,
         {4000, 0, 5000, 500},
         kPosCentre,
         4300},
        {"wrapped to the window: the window's text width",
         vmDraftWrapped,
         kWrapSquare,
         {5000, 0, 6000, 500},
         kPosRight,
         1900 + 6000 - 1000},
    };
    for (const Case &c : cases) {
        PlacementFrame frame = LetterFrame();
        frame.ViewMode = c.viewMode;
        // The two widths differ so that the cases show which one is used: 6000 in the wrapped
        // draft view, 5800 in the plain one.
        frame.WindowTextWidth = 6000;
        frame.TextWidth = 5800;
        TShape &shape = NewShape({0, 1, 0, 1}, c.wrapKind);
        // Placing in a draft view also sets DraftAlignment, so this call has to come before the
        // check of that field.
        const TRect placed = shape.ComputePlacement(c.stored, frame, shape.Props);
        EXPECT_EQ(shape.DraftAlignment, c.alignment) << c.name;
        EXPECT_EQ(placed.left, c.left) << c.name;
        EXPECT_EQ(placed.top, 1440 + 600 + 100) << c.name << ": at the paragraph's top";
    }
}

TEST_F(ShapePlacementTest, StoredOffsetsPlaceTheShapeWhereItWasMoved)
{
    struct Case
    {
        const char *name;
        Position pos;
        Position stored; // the references kept afterwards
        // The returned distance from the column's top to the paragraph's, 100 + 600, when the
        // position ends up relative to the paragraph; otherwise 0.
        int32_t amount;
    };
    const Case cases[] = {
        {"character and line become column and paragraph", {0, 3, 0, 3}, {0, 2, 0, 2}, 700},
        {"margins", {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"page", {0, 1, 0, 1}, {0, 1, 0, 1}, 0},
        {"right and bottom margin areas", {0, 5, 0, 5}, {0, 5, 0, 5}, 0},
        {"inside margin areas", {0, 6, 0, 6}, {0, 6, 0, 6}, 0},
    };
    const TRect moved{5000, 6000, 6000, 6500};
    for (const Case &c : cases) {
        const PlacementFrame frame = LetterFrame();
        TShape &shape = NewShape(c.pos);
        ShapeRect stored;
        // The conversion may rewrite the references in Props, and the offsets in stored belong to
        // the rewritten ones. The placement below must therefore use the same Props to come back
        // to the moved rectangle.
        EXPECT_EQ(TShape::RectToRelativePosition(moved, frame, stored, shape.Props), c.amount)
            << c.name;
        EXPECT_EQ(shape.Props.GetProp(kSpPosRelH), c.stored.posrelh) << c.name;
        EXPECT_EQ(shape.Props.GetProp(kSpPosRelV), c.stored.posrelv) << c.name;
        EXPECT_EQ(shape.ComputePlacement(stored, frame, shape.Props), moved) << c.name;
    }
}

TEST_F(ShapePlacementTest, InATableAMovedShapeIsStoredRelativeToTheCell)
{
    PlacementFrame frame = LetterFrame();
    frame.InTable = true;
    TShape &shape = NewShape({0, 1, 0, 0});
    ShapeRect stored;
    EXPECT_EQ(TShape::RectToRelativePosition({500, 900, 700, 1000}, frame, stored, shape.Props),
              700);
    // Taken from the cell's inset and the paragraph's top: 500 - 100 = 400 across and 900 - 700 =
    // 200 down, with the size 200 by 100 unchanged. Page and margin references both turn into the
    // column.
    EXPECT_EQ(stored, (ShapeRect{400, 200, 600, 300}));
    EXPECT_EQ(shape.Props.GetProp(kSpPosRelH), kRelColumn);
    EXPECT_EQ(shape.Props.GetProp(kSpPosRelV), kRelColumn);
}

} // namespace
