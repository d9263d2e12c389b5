// A list level with a picture bullet read from RTF: each item's label is the picture, laid
// out and painted at 85 % of the label font's pixel height in front of the item's text,
// and the picture bullet survives the RTF writer and reader.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/PlainTextStack.h"
#include "document/TAutoList.h"
#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "files/FilePasteLoaders.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/pictures/TPNGImage.h"
#include "layout/MeasureScale.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/support/HexText.h"

#include <QImage>

#include <cmath>

namespace {

constexpr int32_t kPictureTwips = 300; // 20 pixels square
constexpr int32_t kLabelLeftTwips = 1440 + 360;
constexpr int32_t kTextLeftTwips = 1440 + 720;
const QRgb kRed = qRgb(255, 0, 0);

std::string RedPng(int32_t side)
{
    TPNGImage png(TBitmap(side, side, TPixelFormat::Bits24));
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            png.SetPixelColor(x, y, 0xFF0000);
    return png.SaveToBytes();
}

// Two items of a bulleted list whose level shows a red square; levelFormat goes into the
// level (its label format), paragraphFormat before each item's text.
std::string BulletedList(const std::string &levelFormat, const std::string &paragraphFormat)
{
    const std::string size = std::to_string(kPictureTwips);
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\margl1440"
           "\\margr1440\\margt1440{\\*\\listpicture{\\pict\\pngblip\\picwgoal" +
           size + "\\pichgoal" + size + " " + HexText(RedPng(20)) +
           "}}{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23\\leveljc0"
           "\\levelfollow0\\levelstartat1\\levelpicture0{\\leveltext\\'01\\u8226 ?;}"
           "{\\levelnumbers;}" +
           levelFormat +
           "\\fi-360\\li720}\\listid5}}{\\*\\listoverridetable{\\listoverride\\listid5"
           "\\listoverridecount0\\ls1}}\\pard\\ls1\\fi-360\\li720" +
           paragraphFormat + " first\\par " + paragraphFormat + " second\\par}";
}

// The boxes of red pixels, one per band of rows that holds red, from the top.
std::vector<QRect> RedBoxes(const QImage &image)
{
    std::vector<QRect> boxes;
    bool inBox = false;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kRed)
                row |= QRect(x, y, 1, 1);
        if (!row.isEmpty() && !inBox)
            boxes.emplace_back();
        if (!row.isEmpty())
            boxes.back() |= row;
        inBox = !row.isEmpty();
    }
    return boxes;
}

class PictureBulletTest : public LoadTest
{
protected:
    PictureBulletTest() { RegisterRtfWriter(); }
    ~PictureBulletTest() override
    {
        RegisterWriter(weRtf, nullptr);
        docs.clear(); // before the services
    }
    void SetUp() override
    {
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
    }

    TDoc &Keep(std::unique_ptr<TDoc> doc)
    {
        docs.push_back(std::move(doc));
        return *docs.back();
    }

    static std::string SaveRtf(TDoc &doc)
    {
        TMemory out;
        EXPECT_TRUE(FilePasteLoaders().WriteRtf(doc, MainTextRange(doc), 0, out));
        return {reinterpret_cast<const char *>(out.Data()), size_t(out.Size())};
    }

    // Every item's label: the picture bullet followed by the tab, its line as wide as the
    // placed picture plus the tab, and the picture painted that high from the label's
    // place, short of the text.
    void CheckLabels(TDoc &doc, int32_t halfPoints)
    {
        constexpr int32_t kItems = 2;
        PaginateAll(doc);
        const double expectedPixels = 0.85 * std::round(halfPoints * 96.0 / 144.0);
        for (int32_t i = 0; i < kItems; ++i) {
            SCOPED_TRACE(i);
            const TPar &par = *doc.ParagraphAt(i);
            ASSERT_TRUE(par.HasListLabel());
            TPar &label = *par.LabelPar();
            ASSERT_EQ(label.Length(), 2);
            {
                ScopedPlainText text(label);
                EXPECT_EQ(std::u16string(text.Text(), 2), (std::u16string{kObjectChar, u'\t'}));
            }
            ASSERT_FALSE(label.Lines().empty());
            const TLine &line = *label.Lines().front();
            const MeasureScale scale = LineLayout().ScaleFor(doc, false);
            const int32_t pictureTwips = scale.ToTwips(line.Positions[1] - line.Positions[0]);
            EXPECT_NEAR(pictureTwips, expectedPixels * 15, 2) << "15 twips a pixel";
        }
        QImage page;
        ASSERT_TRUE(PaintPageImage(doc, 0, page));
        const int32_t labelLeft = doc.TwipsToPixelsX(kLabelLeftTwips);
        const int32_t textLeft = doc.TwipsToPixelsX(kTextLeftTwips);
        const std::vector<QRect> boxes = RedBoxes(page);
        ASSERT_EQ(boxes.size(), size_t(kItems));
        for (const QRect &box : boxes) {
            EXPECT_NEAR(box.height(), expectedPixels, 1);
            EXPECT_EQ(box.width(), box.height()) << "a square stays square";
            EXPECT_EQ(box.left(), labelLeft);
            EXPECT_LT(box.right(), textLeft);
        }
    }

    std::unique_ptr<HeadlessDocumentServices> services;
    std::vector<std::unique_ptr<TDoc>> docs;
};

TEST_F(PictureBulletTest, ThePictureIsTheLabelAtTheShareOfItsFontHeight)
{
    struct Case
    {
        const char *name;
        std::string levelFormat;
        std::string paragraphFormat;
        int32_t halfPoints;
    };
    const Case cases[] = {
        {"the paragraph's size", "", "\\fs24", 24},
        {"the level's own size", "\\fs16", "\\fs24", 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = Keep(LoadMemory(BulletedList(c.levelFormat, c.paragraphFormat)));
        ASSERT_TRUE(lastLoad.Succeeded);
        CheckLabels(doc, c.halfPoints);
    }
}

TEST_F(PictureBulletTest, TheBulletSurvivesAnRtfRoundTrip)
{
    TDoc &read = Keep(LoadMemory(BulletedList("", "\\fs24")));
    ASSERT_TRUE(lastLoad.Succeeded);
    TDoc &again = Keep(LoadMemory(SaveRtf(read)));
    ASSERT_TRUE(lastLoad.Succeeded);
    const TAutoList *list = again.List(again.ParagraphAt(0)->Attrs().List);
    ASSERT_NE(list, nullptr);
    const TShape *bullet = again.Shape(list->Levels[0].PictureBullet);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Props.NaturalHeight, kPictureTwips);
    CheckLabels(again, 24);
}

} // namespace
