// ocFormatPictureShapes and the z-order bookkeeping of floating shapes: the values shapes take, the
// order commands and the renumbering that keeps a layer's values distinct, inline
// pictures turned floating and back, and shapes deleted with the selection or with
// their anchors. Every row is undone and redone to the very same model.
#include "TextOpsFixture.h"

#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "editing/ShapeFormatting.h"
#include "editing/ShapeZOrder.h"
#include "editing/text/TextDeletion.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Shape handles count up from 1 in a new document, so tests name shapes by their order of
// creation. A test builds paragraphs from the notation helpers, calls Settle, takes a Snapshot,
// performs one request and hands the snapshot to ExpectUndoRedo.
class ShapeOperationsTest : public TextOpsTest
{
protected:
    ShapeOperationsTest() { RegisterShapeOperationHandlers(); }

    // A wrap kind of 0 makes the shape an inline picture. The document takes ownership and the
    // shape gets no place in the text yet; that needs the notation from Inline or Floating.
    ObjectHandle NewShape(int32_t wrapKind = 0, int32_t z = 0, uint8_t layer = spMain)
    {
        auto shape = std::make_unique<TShape>(doc.get());
        shape->Props.WrapKind = wrapKind;
        shape->Props.StackingOrder = z;
        shape->Layer = layer;
        return doc->AddShape(std::move(shape));
    }
    // A floating shape and the notation of its empty anchor field.
    std::string Floating(int32_t z, uint8_t layer = spMain)
    {
        // The shape and its field are only added to the document here. The caller must put the
        // returned notation into a paragraph, or the shape has no anchor in the text.
        const ObjectHandle shape = NewShape(kWrapSquare, z, layer);
        auto field = std::make_unique<TField>(fkShape);
        field->Shape = shape;
        const std::string f = std::to_string(doc->AddField(std::move(field)));
        return "{28=" + f + "}{29=" + f + "}";
    }
    static std::string Inline(ObjectHandle shape) { return "{27=" + std::to_string(shape) + "}"; }
    // Fields are found again and shapes note their anchors, as after loading.
    void Settle()
    {
        // The stale flag comes first, because the anchors are derived from field positions that
        // must be found anew after Par has added text.
        doc->SetStateFlag(sfFieldPositionsStale, true);
        RefreshShapeAnchors(*doc);
    }
    TShape &S(ObjectHandle h) { return *doc->Shape(h); }

    std::vector<int32_t> ZOrders()
    {
        // Values are listed by handle, not by layer or stacking position, and shapes flagged as
        // removed are included.
        std::vector<int32_t> values;
        for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h)
            values.push_back(S(h).Props.StackingOrder);
        return values;
    }
    // The text, every shape's properties and flags, and the selected shapes.
    struct Model
    {
        std::vector<std::string> texts;
        std::vector<TShapeProps> props;
        std::vector<int> flags;
        std::vector<ObjectHandle> selected;
        // Equality covers all four members, so an undo that restores the text but loses a flag or
        // the selection fails.
        bool operator==(const Model &) const = default;
    };
    Model Snapshot()
    {
        // The texts contain field and shape handles, so redo must bring back the same handles and
        // not merely equal content.
        Model m{Texts(), {}, {}, doc->SelectedShapes};
        for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h) {
            m.props.push_back(S(h).Props);
            m.flags.push_back(S(h).Flags);
        }
        return m;
    }
    void ExpectUndoRedo(const Model &before)
    {
        // The state after the operation is taken on entry, so call this before anything else
        // changes the document. It undoes exactly one step and ends with that step redone, which
        // lets a test go on from there.
        const Model after = Snapshot();
        Undo();
        EXPECT_EQ(Snapshot(), before);
        Redo();
        EXPECT_EQ(Snapshot(), after);
    }

    bool Order(std::vector<ObjectHandle> shapes, uint8_t order)
    {
        return Perform(*doc, TFormatPictureShapesRequest{
                                 .Shapes = std::move(shapes), .Mode = sfmOrder, .Order = order});
    }
    bool NewProps(std::vector<ObjectHandle> shapes, std::vector<TShapeProps> props)
    {
        // Props runs parallel to Shapes: one whole property block for each handle, in the same
        // order.
        return Perform(*doc, TFormatPictureShapesRequest{.Shapes = std::move(shapes),
                                                         .Mode = sfmNewProperties,
                                                         .Props = std::move(props)});
    }
    TShapeProps WithWrap(ObjectHandle shape, int32_t wrapKind)
    {
        // Starting from the shape's present properties keeps everything but the wrap kind as it
        // is.
        TShapeProps props = S(shape).Props;
        props.WrapKind = wrapKind;
        return props;
    }
};

TEST_F(ShapeOperationsTest, NewFloatingShapesTakeTheTopOfTheirLayer)
{
    Par("a{23=2}");
    const ObjectHandle first = NewShape(kWrapSquare);
    AssignNewZOrder(*doc, first);
    const ObjectHandle second = NewShape(kWrapSquare);
    AssignNewZOrder(*doc, second);
    EXPECT_EQ(ZOrders(), (std::vector<int32_t>{0, 1}));

    // While a header is edited a new shape goes to the bottom layer, at its own 0.
    doc->EditedHeaderFooter = 1;
    // The 7 is there to be overwritten: the shape moves to the header layer and gets 0, as that
    // layer was empty.
    const ObjectHandle header = NewShape(kWrapSquare, 7);
    AssignNewZOrder(*doc, header);
    doc->EditedHeaderFooter = kNoHandle;
    EXPECT_EQ(S(header).Layer, kShapeLayerHeaderFooter);
    EXPECT_EQ(ZOrders(), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(NextZOrder(*doc, kShapeLayerHeaderFooter), 1);
    // The main layer holds 0 and 1, so its next value is 2; the header shape's 0 does not count
    // here.
    EXPECT_EQ(NextZOrder(*doc, spMain), 2);

    // An inline picture and one kept for undo take no place in the order.
    const ObjectHandle inlined = NewShape(0, 9);
    S(second).Flags |= kShapeRemoved;
    // With the second shape's 1 out of the count, the first shape's 0 is the highest left, which
    // gives 1.
    EXPECT_EQ(NextZOrder(*doc, spMain, inlined), 1);
}

TEST_F(ShapeOperationsTest, OrderCommandsKeepTheLayersValuesDistinct)
{
    struct Case
    {
        const char *name;
        std::vector<ObjectHandle> shapes; // 1-3 in the main text at 0, 1, 2; 4 header at 0
        uint8_t order;
        std::vector<int32_t> expected;
    };
    // Expected values are listed by handle. Bringing shape 1 to the front gives it 2, and shapes 2
    // and 3 drop to 0 and 1. Shapes moved together keep their mutual order: 1 and 2 brought to the
    // front become 1 and 2, above shape 3 at 0. Values must be distinct but may leave gaps, as
    // when 2 and 3 go forward to 2 and 3 and nothing is left at 1.
    const std::vector<Case> cases = {
        {"bottom to front", {1}, soBringToFront, {2, 0, 1, 0}},
        {"top to front keeps its value", {3}, soBringToFront, {0, 1, 2, 0}},
        {"top to back", {3}, soSendToBack, {1, 2, 0, 0}},
        {"middle backward", {2}, soSendBackward, {1, 0, 2, 0}},
        {"bottom forward", {1}, soBringForward, {1, 0, 2, 0}},
        {"two forward", {2, 3}, soBringForward, {0, 2, 3, 0}},
        {"two to front", {1, 2}, soBringToFront, {1, 2, 0, 0}},
        {"header shape to front", {4}, soBringToFront, {0, 1, 2, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        // A braced list is evaluated from left to right, so these calls give handles 1 to 4 in the
        // order the cases rely on.
        const std::vector<std::string> f = {Floating(0), Floating(1), Floating(2),
                                            Floating(0, kShapeLayerHeaderFooter)};
        Par("a" + f[0] + "b" + f[1] + "c" + f[2] + "{23=2}");
        Par("h" + f[3] + "{23=2}", spHeadersFooters);
        Settle();
        const Model before = Snapshot();
        ASSERT_TRUE(Order(c.shapes, c.order));
        EXPECT_EQ(ZOrders(), c.expected);
        ExpectUndoRedo(before);
    }
}

TEST_F(ShapeOperationsTest, InlinePictureBecomesFloatingAndBackThroughItsAnchorField)
{
    const ObjectHandle shape = NewShape();
    // This shape floats at 0 without being in the text, so the picture has something to be placed
    // above.
    const ObjectHandle other = NewShape(kWrapSquare, 0);
    Par("ab" + Inline(shape) + "cd{23=2}");
    Settle();
    const Model inlineModel = Snapshot();

    TShapeProps square = WithWrap(shape, kWrapSquare);
    // A polygon is passed although square wrap does not keep one, to show that it is dropped.
    square.WrapPolygon = {{0, 0}, {21600, 0}, {0, 21600}};
    ASSERT_TRUE(NewProps({shape}, {square}));
    // The request creates the anchor field, so its handle can be read only afterwards. The field's
    // two marks stand exactly where the picture character stood.
    const ObjectHandle field = S(shape).AnchorField;
    ASSERT_NE(field, kNoHandle);
    const std::string f = std::to_string(field);
    EXPECT_EQ(Texts()[0], "ab{28=" + f + "}{29=" + f + "}cd{23=2}");
    EXPECT_EQ(S(shape).Props.WrapKind, kWrapSquare);
    EXPECT_TRUE(S(shape).Props.WrapPolygon.empty()) << "only tight and through keep one";
    EXPECT_EQ(S(shape).Props.StackingOrder, 1) << "above the shape already floating";
    EXPECT_FALSE(S(shape).Flags & kShapeRemoved);
    EXPECT_EQ(doc->SelectedShapes, std::vector<ObjectHandle>{shape});
    ExpectUndoRedo(inlineModel);
    // ExpectUndoRedo ended with the change redone, so the picture is floating here and the way
    // back starts from that state.
    const Model squareModel = Snapshot();

    ASSERT_TRUE(NewProps({shape}, {WithWrap(shape, 0)}));
    EXPECT_EQ(Texts()[0], "ab" + Inline(shape) + "cd{23=2}");
    TTextRange range;
    // Turning inline takes the anchor field out of the text, so its range can no longer be found.
    EXPECT_FALSE(GetFieldRange(*doc, field, range));
    EXPECT_TRUE(doc->SelectedShapes.empty());
    EXPECT_FALSE(S(shape).Flags & kShapeRemoved);
    EXPECT_EQ(S(other).Props.StackingOrder, 0);
    ExpectUndoRedo(squareModel);
}

TEST_F(ShapeOperationsTest, TightWrapKeepsItsPolygonAndANotePictureStaysInline)
{
    const ObjectHandle body = NewShape();
    const ObjectHandle note = NewShape();
    Par("a" + Inline(body) + "{23=2}");
    Par("n" + Inline(note) + "{23=2}", spFootnotes);
    Settle();
    const std::vector<WrapPoint> polygon = {{0, 0}, {21600, 0}, {10800, 21600}};
    TShapeProps tight = WithWrap(body, kWrapTight);
    tight.WrapPolygon = polygon;
    const Model before = Snapshot();

    // One request treats its shapes differently: the body picture turns floating, while the one in
    // the footnote story keeps wrap kind 0 and its picture character.
    ASSERT_TRUE(NewProps({body, note}, {tight, WithWrap(note, kWrapSquare)}));
    EXPECT_EQ(S(body).Props.WrapPolygon, polygon);
    EXPECT_EQ(S(note).Props.WrapKind, 0);
    EXPECT_EQ(Texts()[1], "n" + Inline(note) + "{23=2}");
    ExpectUndoRedo(before);
}

TEST_F(ShapeOperationsTest, MovesResizesAndNewAnchorsBecomeStoredOffsets)
{
    struct Case
    {
        const char *name;
        uint8_t mode;
        int32_t posRelH; // the shape's horizontal reference before
        // Targets are page coordinates in twips, while the stored rectangle is relative to the
        // shape's references.
        TRect target;
        ShapeRect stored;
        int32_t expectedRelH;
        int32_t anchorPar;
    };
    // The anchor box 1440 twips in and down the page, its paragraph 200 below its top.
    PlacementFrame frame;
    frame.PageWidth = 12240;
    frame.PageHeight = 15840;
    frame.MarginLeft = frame.MarginTop = frame.BodyTop = 1440;
    frame.ChainLeft = frame.ChainTop = 1440;
    frame.ParTop = 200;
    // The first case stores 2000 - 1440 = 560 across and 3000 - (1440 + 200) = 1360 down; right
    // and bottom lose the same amounts, giving 1160 and 1660. The margin also lies at 1440, so the
    // resize stores 3440 - 1440 = 2000 and 2640 - 1640 = 1000.
    const std::vector<Case> cases = {
        {"move in its column",
         sfmMove,
         kRelColumn,
         {2000, 3000, 2600, 3300},
         {560, 1360, 1160, 1660},
         kRelColumn,
         0},
        {"a character-relative shape moved goes by its column",
         sfmMove,
         kRelCharacter,
         {2000, 3000, 2600, 3300},
         {560, 1360, 1160, 1660},
         kRelColumn,
         0},
        {"resize against the margin",
         sfmResize,
         kRelMargin,
         {1440, 1640, 3440, 2640},
         {0, 0, 2000, 1000},
         kRelMargin,
         0},
        {"new anchor",
         sfmNewAnchor,
         kRelColumn,
         {1440, 1640, 2040, 1940},
         {0, 0, 600, 300},
         kRelColumn,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        Par("a" + Floating(0) + "b{23=2}");
        Par("second{23=2}");
        Settle();
        // Both references are set before the snapshot, so undo must also bring back a character
        // reference that the move turned into a column one.
        S(1).Props.SetProp(kSpPosRelH, c.posRelH);
        S(1).Props.SetProp(kSpPosRelV, kRelColumn);
        const Model before = Snapshot();
        // The last member is the position of a new anchor, the start of paragraph 1. It is passed
        // in every case, but only the new-anchor mode moves the shape there.
        TShapeTargets targets{{c.target}, {frame}, {1, 0}};
        ASSERT_TRUE(Perform(
            *doc, TFormatPictureShapesRequest{.Shapes = {1}, .Mode = c.mode, .Targets = targets}));
        EXPECT_EQ(S(1).Props.Rect, c.stored);
        EXPECT_EQ(S(1).Props.GetProp(kSpPosRelH), c.expectedRelH);
        ASSERT_NE(S(1).AnchorPar, nullptr);
        EXPECT_EQ(S(1).AnchorPar->GetIndex(), c.anchorPar);
        ExpectUndoRedo(before);
    }
}

TEST_F(ShapeOperationsTest, DeletingTheSelectionTakesSelectedAndAnchoredShapesOut)
{
    struct Case
    {
        const char *name;
        bool selectShape; // shape 1 selected, deleted through flag 0x8000
        TTextRange text;  // a range deleted with it
        std::vector<int32_t> expectedZ;
        std::vector<bool> removed;
    };
    // Shapes 1-3 anchored in "ab|cd|ef|" at 0, 1, 2.
    const std::vector<Case> cases = {
        {"selected shape", true, {}, {0, 0, 1}, {true, false, false}},
        {"anchor in the deleted text", false, {{0, 3}, {0, 5}}, {0, 1, 1}, {false, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        const std::vector<std::string> f = {Floating(0), Floating(1), Floating(2)};
        Par("ab" + f[0] + "cd" + f[1] + "ef" + f[2] + "{23=2}");
        Settle();
        doc->SelectedShapes =
            c.selectShape ? std::vector<ObjectHandle>{1} : std::vector<ObjectHandle>{};
        const Model before = Snapshot();
        // In the first case the text range is empty and the flag alone takes the shape out. In the
        // second no flag is given, and shape 2 goes because its anchor lies between offsets 3 and
        // 5.
        Delete(c.text.Start, c.text.End, c.selectShape ? dfSelectedShapes : 0);
        EXPECT_EQ(ZOrders(), c.expectedZ);
        for (ObjectHandle h = 1; h <= 3; ++h)
            EXPECT_EQ(bool(S(h).Flags & kShapeRemoved), c.removed[h - 1]) << h;
        // The selection is part of the snapshot, so undo must select shape 1 again in the first
        // case.
        EXPECT_TRUE(doc->SelectedShapes.empty());
        ExpectUndoRedo(before);
    }
}

} // namespace
