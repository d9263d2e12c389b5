// Text flowing around floating shapes: placement with the anchor line, rows split
// between obstacles, shapes that leave the text alone, the page built again once, and
// shapes kept apart in the draft views.
#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "foundation/ScreenUnits.h"
#include "layout/HitTests.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/AnchorMarker.h"
#include "layout/shapes/ShapePainter.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/Region.h"

namespace {

constexpr int32_t kWrapDistance = 180; // the default left and right wrap distances

struct FloatSpec
{
    int32_t wrapKind = kWrapSquare;
    ShapeRect rect{0, 0, 1440, 1440};
    int32_t posh = kPosAbsolute, posrelh = kRelMargin;
    int32_t posv = kPosAbsolute, posrelv = kRelColumn;
};

class ShapeFlowTest : public PageLayoutTest
{
protected:
    // A paragraph of words anchoring a floating shape at its start.
    TShape &AddAnchoredText(int32_t words, const FloatSpec &spec)
    {
        auto made = std::make_unique<TShape>(doc.get());
        made->Props.WrapKind = spec.wrapKind;
        made->Props.Rect = spec.rect;
        made->Props.SetProp(kSpPosH, spec.posh);
        made->Props.SetProp(kSpPosRelH, spec.posrelh);
        made->Props.SetProp(kSpPosV, spec.posv);
        made->Props.SetProp(kSpPosRelV, spec.posrelv);
        const ObjectHandle shape = doc->AddShape(std::move(made));
        auto field = std::make_unique<TField>(fkShape);
        field->Shape = shape;
        const ObjectHandle handle = doc->AddField(std::move(field));
        TPar &par = AddText(u"");
        TMemory &text = par.MutableText();
        text.SetSize(text.Size() - 9); // the paragraph mark goes after the anchor and words
        par.SetLength(par.Length() - 1);
        par.AppendCode(icFieldBegin, handle);
        par.AppendCode(icFieldEnd, handle);
        AppendWords(par, words);
        return *doc->Shape(shape);
    }

    static void AppendWords(TPar &par, int32_t words)
    {
        std::u16string text;
        for (int32_t i = 0; i < words; ++i)
            text += i ? u" word" : u"word";
        AppendText(par, text);
        par.AppendCode(icSpecialChar, scParMark);
    }

    int32_t LeftMargin() const { return doc->Sections().front()->PageSetup.LeftMargin; }
    int32_t TextWidth() const
    {
        const TPageSetup &setup = doc->Sections().front()->PageSetup;
        return setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    }

    // The lines of par whose top lies within [top, bottom) of the page, twips.
    static std::vector<const TLine *> LinesBeside(const TPar &par, int32_t top, int32_t bottom)
    {
        std::vector<const TLine *> out;
        for (const TLine *line : par.Lines()) {
            const int32_t y = line->Box ? TextAreaTop(*line->Box) + line->Top : -1;
            if (line->Box && y + line->Height > top && y < bottom)
                out.push_back(line);
        }
        return out;
    }

    static int32_t TextAreaTop(const TBox &box)
    {
        int32_t y = box.InnerMargins.top;
        for (const TBox *b = &box; b && b->Kind != bkPage; b = b->Parent)
            y += b->Bounds.top;
        return y;
    }
};

TEST_F(ShapeFlowTest, ASquarePictureAtTheLeftMarginPushesTheLinesBesideIt)
{
    MakeDocument();
    TShape &shape = AddAnchoredText(300, {});
    PaginateAll(*doc);
    const TRect placed = shape.PlacedRect;
    EXPECT_EQ(placed.left, LeftMargin());
    EXPECT_EQ(placed.Width(), 1440);
    ASSERT_EQ(shape.Page, PageAt(*doc, 0));
    const TPar &par = *doc->ParagraphAt(0);
    const std::vector<const TLine *> beside = LinesBeside(par, placed.top, placed.bottom);
    ASSERT_FALSE(beside.empty());
    for (const TLine *line : beside) {
        EXPECT_TRUE(line->Flags & kLineInFlow);
        EXPECT_EQ(line->FlowX, 1440 + kWrapDistance) << "line " << line->Index;
    }
    const TLine &below = *par.Lines()[beside.back()->Index + 1];
    EXPECT_EQ(below.FlowX, 0) << "back at the margin below the picture";
    EXPECT_LT(below.Positions.front(), beside.back()->Positions.front());
    EXPECT_GE(TextAreaTop(*below.Box) + below.Top, placed.bottom);
}

TEST_F(ShapeFlowTest, APictureInTheMiddleSplitsTheRowsBesideItInTwo)
{
    MakeDocument();
    const int32_t middle = TextWidth() / 2;
    FloatSpec spec;
    spec.rect = {middle - 720, 0, middle + 720, 1440};
    TShape &shape = AddAnchoredText(400, spec);
    PaginateAll(*doc);
    const TPar &par = *doc->ParagraphAt(0);
    const std::vector<const TLine *> beside =
        LinesBeside(par, shape.PlacedRect.top, shape.PlacedRect.bottom);
    ASSERT_GE(beside.size(), 2u);
    ASSERT_EQ(beside.size() % 2, 0u);
    for (size_t i = 0; i < beside.size(); i += 2) {
        const TLine &left = *beside[i], &right = *beside[i + 1];
        EXPECT_EQ(left.Top, right.Top) << "one row";
        EXPECT_EQ(left.Run, right.Run);
        EXPECT_TRUE(left.Flags & kLineFirstOfRun);
        EXPECT_FALSE(right.Flags & kLineFirstOfRun);
        EXPECT_EQ(left.AvailableWidth, middle - 720 - kWrapDistance);
        EXPECT_EQ(right.FlowX, middle + 720 + kWrapDistance);
    }
}

TEST_F(ShapeFlowTest, NoWrapLeavesTheTextAlone)
{
    // Line starts of the same words with a shape of each wrap kind and without a shape;
    // the anchor codes take no characters.
    auto lineStarts = [this](int32_t wrap) {
        MakeDocument();
        if (wrap < 0) {
            TPar &par = AddText(u"");
            TMemory &text = par.MutableText();
            text.SetSize(text.Size() - 9);
            par.SetLength(par.Length() - 1);
            AppendWords(par, 200);
        } else {
            FloatSpec spec;
            spec.wrapKind = wrap;
            AddAnchoredText(200, spec);
        }
        PaginateAll(*doc);
        std::vector<int32_t> starts;
        for (const TLine *line : doc->ParagraphAt(0)->Lines())
            starts.push_back(line->StartOffset);
        ReleaseDocument();
        return starts;
    };
    const std::vector<int32_t> plain = lineStarts(-1);
    EXPECT_EQ(lineStarts(kWrapNone), plain);
    EXPECT_NE(lineStarts(kWrapSquare), plain) << "square wrapping moves the text";
}

TEST_F(ShapeFlowTest, PlacingTheAnchorLineBuildsThePageOnceMoreAndTheShapeStays)
{
    MakeDocument();
    AddLines(2);
    FloatSpec spec;
    spec.rect = {200, 100, 1640, 1540};
    TShape &shape = AddAnchoredText(300, spec);
    PaginateAll(*doc);
    const TPage &page = *PageAt(*doc, 0);
    EXPECT_EQ(page.ShapeRebuilds, 1);
    EXPECT_EQ(page.Shapes.size(), 1u);
    const TLine &anchor = *doc->ParagraphAt(1)->Lines().front();
    EXPECT_EQ(shape.PlacedRect.top, TextAreaTop(*anchor.Box) + anchor.Top + 100)
        << "at its offset below the top of its paragraph as laid out the second time";
    EXPECT_EQ(shape.PlacedRect.left, LeftMargin() + 200);
}

TEST_F(ShapeFlowTest, AShapeThatPushesItsAnchorOnDoesNotMakePaginationLoop)
{
    MakeDocument();
    SetPageLines(6);
    AddLines(3);
    FloatSpec spec; // top and bottom across the body: no line fits beside or below it
    spec.wrapKind = kWrapTopBottom;
    spec.posrelv = kRelMargin;
    spec.rect = {0, 0, 1440, 20000};
    AddAnchoredText(20, spec);
    PaginateAll(*doc);
    EXPECT_TRUE(LayoutStateOf(*doc).Complete);
    // Each page that reaches the anchor keeps only the one line forced at its top, below
    // the shape: three pages of the first paragraph, the anchor line's, and the rest.
    EXPECT_LE(PageCount(*doc), 5);
}

// A shape is listed on one page: the one its anchor line ends on, also when building a
// page again with the shape pushed the anchor line on to the next page.
TEST_F(ShapeFlowTest, AShapeIsListedOnlyOnThePageOfItsAnchorLine)
{
    struct Case
    {
        const char *what;
        int32_t linesBefore;
        FloatSpec spec;
    };
    FloatSpec pushing; // top and bottom across the body: the anchor cannot stay beside it
    pushing.wrapKind = kWrapTopBottom;
    pushing.posrelv = kRelMargin;
    pushing.rect = {0, 0, 1440, 20000};
    FloatSpec lower; // placed on the first page's last line, below the body's bottom
    lower.wrapKind = kWrapTopBottom;
    lower.rect = {0, 0, 1440, 3000};
    const Case cases[] = {
        {"anchor pushed on", 3, pushing},
        {"anchor staying", 2, {}},
        {"anchor at the page bottom", 5, lower},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MakeDocument();
        SetPageLines(6);
        AddLines(c.linesBefore);
        TShape &shape = AddAnchoredText(20, c.spec);
        PaginateAll(*doc);
        const TPar &par = *shape.AnchorPar;
        const TLine *anchor = nullptr;
        for (const TLine *line : par.Lines())
            if (shape.AnchorOffset >= line->StartOffset &&
                shape.AnchorOffset < line->StartOffset + line->Length)
                anchor = line;
        ASSERT_TRUE(anchor && anchor->Box);
        std::vector<int32_t> listedOn;
        for (int32_t i = 0; i < PageCount(*doc); ++i)
            for (ObjectHandle h : PageAt(*doc, i)->Shapes)
                if (doc->Shape(h) == &shape)
                    listedOn.push_back(i);
        EXPECT_EQ(listedOn, std::vector<int32_t>{anchor->Box->RootPage().Index});
        EXPECT_EQ(shape.Page, &anchor->Box->RootPage());
        ReleaseDocument();
    }
}

TEST_F(ShapeFlowTest, InTheDraftViewsShapesOfOneParagraphDoNotOverlap)
{
    MakeDocument();
    doc->SetViewMode(vmDraft);
    TShape &first = AddAnchoredText(50, {});
    TPar &par = *doc->ParagraphAt(0);
    // A second shape anchored in the same paragraph.
    auto made = std::make_unique<TShape>(doc.get());
    made->Props.WrapKind = kWrapSquare;
    made->Props.Rect = {100, 0, 1540, 1440};
    const ObjectHandle shape = doc->AddShape(std::move(made));
    auto field = std::make_unique<TField>(fkShape);
    field->Shape = shape;
    const ObjectHandle handle = doc->AddField(std::move(field));
    TMemory &text = par.MutableText();
    text.SetSize(text.Size() - 9);
    par.SetLength(par.Length() - 1);
    par.AppendCode(icFieldBegin, handle);
    par.AppendCode(icFieldEnd, handle);
    par.AppendCode(icSpecialChar, scParMark);
    PaginateAll(*doc);
    const TShape &second = *doc->Shape(shape);
    ASSERT_NE(second.Page, nullptr);
    const TRect a = first.PlacedRect, b = second.PlacedRect;
    EXPECT_TRUE(a.bottom <= b.top || b.bottom <= a.top) << "stacked";
    EXPECT_EQ(first.DraftAlignment, kPosLeft);
}

// The anchor marker stands beside the first line of the paragraph that anchors every
// selected shape, off the shapes of the page; with nothing selected, or shapes of two
// paragraphs, there is none.
TEST_F(ShapeFlowTest, TheAnchorMarkerStandsBesideTheAnchorLineOffTheShapes)
{
    MakeDocument();
    AddAnchoredText(100, {}); // at the left margin, where the marker would go
    FloatSpec right;
    right.rect = {4000, 0, 5440, 1440};
    AddAnchoredText(100, right);
    PaginateAll(*doc);
    TPage &page = *PageAt(*doc, 0);
    UpdatePixelRects(page);
    const ObjectHandle a = 1, b = 2; // in the order they were added
    struct Case
    {
        const char *what;
        std::vector<ObjectHandle> selected;
        bool marker;
    };
    const Case cases[] = {
        {"nothing selected", {}, false},
        {"one shape", {a}, true},
        {"shapes of two paragraphs", {a, b}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc->SelectedShapes = c.selected;
        TRect marker;
        ASSERT_EQ(GetLineMarkerRect(page, marker), c.marker);
        EXPECT_EQ(LayoutStateOf(*doc).AnchorMarkerPage, c.marker ? 0 : -1);
        if (!c.marker)
            continue;
        EXPECT_EQ(marker.Width(), AnchorMarkerWidth());
        EXPECT_GE(marker.left, 0);
        EXPECT_LE(marker.right, doc->TwipsToPixelsX(page.Width()));
        const TLine &line = *doc->ParagraphAt(0)->Lines().front();
        const int32_t lineTop = doc->TwipsToPixelsY(TextAreaTop(*line.Box) + line.Top);
        EXPECT_NEAR(marker.top, lineTop, 1);
        for (ObjectHandle h : {a, b})
            EXPECT_FALSE(RectsOverlap(marker, ShapePageRect(*doc, *doc->Shape(h)))) << h;
    }
}

// The shape under the mouse is framed a little outside its rectangle; nothing else is,
// and the frame stays on its page.
TEST_F(ShapeFlowTest, TheShapeUnderTheMouseIsFramedWithinItsPage)
{
    SetScreenDpi(96);
    MakeDocument();
    AddAnchoredText(100, {});
    FloatSpec offPage; // reaching past the page's left edge
    offPage.posrelh = kRelPage;
    offPage.rect = {-2000, 0, 1000, 1440};
    AddAnchoredText(100, offPage);
    PaginateAll(*doc);
    TPage &page = *PageAt(*doc, 0);
    const ObjectHandle inside = 1, leftEdge = 2;
    const TPoint corner{40, 30};
    const struct
    {
        ObjectHandle hovered;
        bool framed;
    } cases[] = {{kNoHandle, false}, {inside, true}, {leftEdge, true}};
    for (const auto &c : cases) {
        LayoutStateOf(*doc).HoverShape = c.hovered;
        platform::Region frames;
        AddHoverFrame(page, corner.x, corner.y, frames);
        ASSERT_EQ(!frames.IsEmpty(), c.framed) << c.hovered;
        if (!c.framed)
            continue;
        const TRect shape =
            OffsetRect(ShapePageRect(*doc, *doc->Shape(c.hovered)), corner.x, corner.y);
        const TRect bounds = frames.Bounds();
        EXPECT_FALSE(
            frames.Intersects({shape.left + 1, shape.top + 1, shape.right - 1, shape.bottom - 1}))
            << "the picture itself stays clear";
        EXPECT_EQ(bounds.left, std::max(shape.left - 5, corner.x)) << c.hovered;
        EXPECT_EQ(bounds.top, shape.top - 5);
        EXPECT_EQ(bounds.right, shape.right + 5);
    }
}

} // namespace
