// Text flowing around the floating pictures of a loaded file, laid out by the real pagination:
// no line of the body or of a table cell lies over a picture that wraps square or top and
// bottom, whatever paragraph (or cell) anchors it and however many pictures came before.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/LayoutRebuild.h"
#include "document/shapes/TShape.h"
#include "foundation/Geometry.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"
#include "support/HeadlessDocumentServices.h"
#include "tools/qmrtool/RenderCommand.h"

#include <sstream>

namespace {

// The page rectangles of the main-text lines of a box tree: from the segment's left to its
// right limit, from its top down by its height.
void CollectLineRects(const TBox &box, std::vector<std::pair<const TLine *, TRect>> &out)
{
    if (box.Story == spMain) {
        const TPoint origin = TextAreaOrigin(box);
        for (const TLine *line : box.Lines)
            if (line && line->Length > 0)
                out.push_back(
                    {line,
                     {origin.x + line->FlowX, origin.y + line->Top, origin.x + line->AvailableWidth,
                      origin.y + line->Top + line->Height}});
    }
    for (const TBox *child : box.Children)
        CollectLineRects(*child, out);
}

class ShapeFlowAfterLoadTest : public LoadTest
{
protected:
    void SetUp() override { FontRegistryEnvironment::Ensure(); }
};

TEST_F(ShapeFlowAfterLoadTest, NoLineLiesOverASquareOrTopAndBottomPicture)
{
    HeadlessDocumentServices services;
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    ASSERT_TRUE(
        OpenForRendering(*doc, std::string(QM_TEST_DATA_DIR) + "/shapes/floating-pictures.rtf"));
    PaginateAll(*doc);
    struct Case
    {
        const char *what;
        int32_t wrapKind;
        bool inTable;
    };
    // The top-and-bottom picture comes after three pictures that each made the page again.
    const Case cases[] = {
        {"square in the body", kWrapSquare, false},
        {"top and bottom in the body", kWrapTopBottom, false},
        {"square in a table cell", kWrapSquare, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TShape *shape = nullptr;
        for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h) {
            const TShape *s = doc->Shape(h);
            if (s && s->Layer != kShapeLayerHeaderFooter && s->Props.WrapKind == c.wrapKind &&
                s->AnchorPar && bool(s->AnchorPar->Attrs().InTable) == c.inTable)
                shape = s;
        }
        ASSERT_NE(shape, nullptr);
        ASSERT_NE(shape->Page, nullptr);
        const TRect picture = shape->PlacedRect;
        ASSERT_FALSE(picture.IsEmpty());
        std::vector<std::pair<const TLine *, TRect>> lines;
        CollectLineRects(*shape->Page, lines);
        int32_t below = 0;
        for (const auto &[line, rect] : lines) {
            EXPECT_FALSE(RectsOverlap(rect, picture))
                << "paragraph " << line->Par->GetIndex() << " line " << line->Index << " at "
                << rect.top << ".." << rect.bottom << " over the picture at " << picture.top << ".."
                << picture.bottom;
            below += line->Par == shape->AnchorPar && rect.top >= picture.bottom;
        }
        if (!c.inTable) {
            EXPECT_GT(below, 0) << "the anchor paragraph goes on below the picture";
        }
    }
}

// The lines of the page: paragraph, offset, segment left and top of each.
std::string DescribeLines(TDoc &doc)
{
    std::ostringstream out;
    for (int32_t i = 0; i < PageCount(doc); ++i) {
        std::vector<std::pair<const TLine *, TRect>> lines;
        CollectLineRects(*PageAt(doc, i), lines);
        for (const auto &[line, rect] : lines)
            out << ' ' << line->Par->GetIndex() << ':' << line->StartOffset << '@' << rect.left
                << ',' << rect.top;
    }
    return out.str();
}

// Paginating again keeps the lines made around the same shapes; they must be the lines a
// layout from scratch makes.
TEST_F(ShapeFlowAfterLoadTest, PaginatingAgainGivesTheLinesOfALayoutFromScratch)
{
    HeadlessDocumentServices services;
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    ASSERT_TRUE(
        OpenForRendering(*doc, std::string(QM_TEST_DATA_DIR) + "/shapes/floating-pictures.rtf"));
    PaginateAll(*doc);
    const std::string first = DescribeLines(*doc);
    ClearPages(*doc);
    PaginateAll(*doc);
    EXPECT_EQ(DescribeLines(*doc), first) << "paginated again";
    GetLayoutRebuild().RelayoutAll(*doc);
    PaginateAll(*doc);
    EXPECT_EQ(DescribeLines(*doc), first) << "laid out from scratch";
}

} // namespace
