// WordArt of a real document: the diagonal "DRAFT CONTRACT" watermark in the header of
// poi/watermark.doc, drawn behind the text of its page where another reader draws it.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/support/Corpus.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "layout/PagePainter.h"
#include "support/HeadlessDocumentServices.h"
#include "wordformats/WordFormatReaders.h"

#include <QImage>

namespace {

class DocWordArtTest : public LoadTest
{
protected:
    DocWordArtTest() { RegisterWordFormatReaders(); }
    ~DocWordArtTest() override { UnregisterWordFormatReaders(); }
    void SetUp() override
    {
        FontRegistryEnvironment::Ensure();
        services_ = std::make_unique<HeadlessDocumentServices>();
    }
    // The document goes before the services it was laid out with.
    void TearDown() override
    {
        doc_.reset();
        services_.reset();
    }

    std::unique_ptr<TDoc> doc_;

private:
    std::unique_ptr<HeadlessDocumentServices> services_;
};

// Pixels of the area that differ between two paintings of a page.
int Differing(const QImage &a, const QImage &b, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST_F(DocWordArtTest, AHeaderWatermarkIsDrawnBehindTheTextCentredOnThePage)
{
    const auto path = CorpusFolder("poi") / "watermark.doc";
    if (!CorpusPresent(path))
        GTEST_SKIP();
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = false;
    doc_ = LoadFile(path.string(), options, &ok);
    ASSERT_TRUE(ok);
    TDoc *doc = doc_.get();
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    const TShape &shape = *doc->Shape(1);
    EXPECT_EQ(shape.Picture().ImageKind, gkSvg);
    EXPECT_EQ(shape.Layer, kShapeLayerHeaderFooter);
    EXPECT_EQ(shape.Props.GetProp(kSpBehindDocument), 1);
    // Centred on the text area: the shape's own references, not its anchor's.
    EXPECT_EQ(shape.Props.GetProp(kSpPosRelH), kRelMargin);
    EXPECT_EQ(shape.Props.GetProp(kSpPosRelV), kRelMargin);

    // The same page painted with the shape taken out shows where the watermark draws.
    QImage page, without;
    ASSERT_TRUE(PaintPageImage(*doc, 0, page));
    bool reloaded = false;
    std::unique_ptr<TDoc> bare = LoadFile(path.string(), options, &reloaded);
    ASSERT_TRUE(reloaded);
    bare->Shape(1)->SetRemoved(true);
    ASSERT_TRUE(PaintPageImage(*bare, 0, without));
    bare.reset();

    const QRect placed(doc->TwipsToPixelsX(shape.PlacedRect.left),
                       doc->TwipsToPixelsY(shape.PlacedRect.top),
                       doc->TwipsToPixelsX(shape.PlacedRect.Width()),
                       doc->TwipsToPixelsY(shape.PlacedRect.Height()));
    EXPECT_NEAR(placed.center().x(), page.width() / 2, page.width() / 10);
    EXPECT_NEAR(placed.center().y(), page.height() / 2, page.height() / 10);
    // The letters rise from the lower left to the upper right corner of the box: the
    // corners a third of the box wide are full there and empty at the other two.
    const int third = placed.width() / 3;
    const auto corner = [&](int column, int row) {
        return QRect(placed.left() + column * 2 * third, placed.top() + row * 2 * third, third,
                     third) &
               page.rect();
    };
    constexpr int kLetterPixels = 1000;
    EXPECT_GT(Differing(page, without, corner(0, 1)), kLetterPixels);
    EXPECT_GT(Differing(page, without, corner(1, 0)), kLetterPixels);
    EXPECT_EQ(Differing(page, without, corner(0, 0)), 0);
    EXPECT_EQ(Differing(page, without, corner(1, 1)), 0);
    EXPECT_EQ(
        Differing(page, without, page.rect()) - Differing(page, without, placed & page.rect()), 0)
        << "nothing changes outside the box";
}

} // namespace
