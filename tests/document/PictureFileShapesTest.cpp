// Picture shapes made from files: the type recognised by content or taken from the name,
// the loaders tried in turn, the stored kind and natural size, the flags, and the blank
// placeholder test.
#include "DocTestFixture.h"
#include "embedded/UITextIds.h"

#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/support/OperationStandIns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kFixtures = QStringLiteral(QM_TEST_DATA_DIR "/pictures/");

// Gives each test a temporary folder for its input files and a recorder for the failure messages
// raised while loading.
class PictureFileShapesTest : public DocTestFixture
{
protected:
    // The fixture copied under the name given, in a folder of the test's own.
    WideString Copy(const char *fixture, const char *name)
    {
        const QString target = folder.filePath(QString::fromUtf8(name));
        // QFile::copy does not overwrite, so a file left under this name would make the copy fail.
        // Removing a file that does not exist does no harm.
        QFile::remove(target);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QFile::copy(kFixtures + QString::fromUtf8(fixture), target));
        return target.toStdU16String();
    }

    WideString Write(const char *name, const std::string &bytes)
    {
        const QString target = folder.filePath(QString::fromUtf8(name));
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when the QFile goes out of scope, so the bytes are on
        // disk before the caller opens the path.
        file.write(bytes.data(), qint64(bytes.size()));
        return target.toStdU16String();
    }

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir folder;
    RecordedOperationMessages messages;
};

TEST_F(PictureFileShapesTest, EachPictureFileLoadsAsItsStoredKindWithItsPixelSize)
{
    struct Case
    {
        const char *fixture;
        const char *name;
        // The type asked for. The detecting values leave the choice to content and name; a
        // definite type is tried first but does not exclude the others.
        int32_t type;
        // The kind stored in the picture, which may differ from that of the file: GIF and BMP
        // become gkPng, while EMF and WMF share gkMetafile.
        uint8_t kind;
        int32_t width, height; // pixels
    };
    const Case cases[] = {
        {"png-c2-d8.png", "a.png", pftDetect, gkPng, 13, 11},
        {"jpeg-baseline.jpg", "b.jpg", pftDetectToo, gkJpeg, 48, 32},
        // A JPEG named .png: recognised by content, and by the fallback when PNG is asked.
        {"jpeg-baseline.jpg", "c.png", pftDetect, gkJpeg, 48, 32},
        {"jpeg-baseline.jpg", "d.png", pftPng, gkJpeg, 48, 32},
        {"gif-frames.gif", "e.gif", pftDetect, gkPng, 29, 19},
        {"bmp-24.bmp", "f.bmp", pftDetect, gkPng, 9, 7},
        {"bmp-24.bmp", "g.dat", pftDetect, gkPng, 9, 7}, // no type by name: all are tried
        {"mf-shapes.emf", "h.emf", pftDetect, gkMetafile, 160, 120},
        {"mf-shapes.wmf", "i.wmf", pftWmf, gkMetafile, 160, 120},
        {"svg-shapes.svg", "j.svg", pftDetect, gkSvg, 120, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = NewDoc();
        const WideString path = Copy(c.fixture, c.name);
        TShape *shape = doc.CreatePictureShapeFromFile(path, c.type, 0);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->Picture().ImageKind, c.kind);
        // Natural sizes are 15 units to the pixel. The 13-pixel PNG should give 195, and the
        // tolerance of one pixel accepts 180 to 210.
        EXPECT_NEAR(shape->Props.NaturalWidth, c.width * 15, 15);
        EXPECT_NEAR(shape->Props.NaturalHeight, c.height * 15, 15);
        EXPECT_EQ(shape->Props.GetProp(kSpLockAspectRatio), 1);
        // Shape handles start at 1 in each new document, so the shape just made is found under 1.
        EXPECT_EQ(doc.Shape(1), shape);
        EXPECT_NE(shape->Picture().ImageFile(), path) << "a copy is kept";
    }
    // Checked after all cases: a loader that refuses a file before another accepts it, as for
    // d.png, must not leave a message behind.
    EXPECT_TRUE(messages.failures.empty());
}

TEST_F(PictureFileShapesTest, AFileNoLoaderTakesGivesNoShapeAndAMessageUnlessSuppressed)
{
    const WideString svgAsPng = Copy("svg-shapes.svg", "s.png"); // SVG only when asked for
    // Sixty-four equal letters, which match no picture format, under a name that claims one.
    const WideString junk = Write("junk.png", std::string(64, 'x'));
    const WideString empty = Write("empty.jpg", {});
    struct Case
    {
        WideString path;
        int32_t flags;
        // How many messages are expected, 0 or 1.
        size_t messages;
    };
    const Case cases[] = {
        {svgAsPng, 0, 1},
        {junk, 0, 1},
        {empty, 0, 1},
        {junk, kPictureFileNoMessage, 0},
        {folder.filePath("missing.png").toStdU16String(), 0, 0}, // a missing file: nothing
    };
    for (const Case &c : cases) {
        // The recorder lives for the whole test; without clearing, the second case would count two
        // messages.
        messages.failures.clear();
        TDoc &doc = NewDoc();
        EXPECT_EQ(doc.CreatePictureShapeFromFile(c.path, pftDetect, c.flags), nullptr);
        // A failed load must not use up a shape handle either.
        EXPECT_EQ(doc.ShapeHandleCount(), 0);
        // Fatal, because the checks below read the first message and would run past an empty list.
        ASSERT_EQ(messages.failures.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(messages.failures[0].textId, kTextErrorOpeningPicture);
            EXPECT_EQ(messages.failures[0].args, std::vector<WideString>{c.path});
        }
    }
}

TEST_F(PictureFileShapesTest, FlagsLeaveTheAspectFreeAndKeepTheLinkedFile)
{
    const WideString path = Copy("png-c2-d8.png", "linked.png");
    TDoc &doc = NewDoc();
    TShape *free = doc.CreatePictureShapeFromFile(path, pftDetect, kPictureFileFreeAspect);
    ASSERT_NE(free, nullptr);
    // With the aspect left free the property is absent, not present with the value 0.
    EXPECT_FALSE(free->Props.HasProp(kSpLockAspectRatio));
    TShape *linked = doc.CreatePictureShapeFromFile(path, pftDetect, kPictureFileLinked);
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->Picture().ImageFile(), path);
    // The linked shape is the second one in this document, hence handle 2. The pointer linked must
    // not be used after this.
    doc.RemoveShape(2);
    EXPECT_TRUE(QFile::exists(QString::fromStdU16String(path))) << "a kept path is not deleted";
}

TEST_F(PictureFileShapesTest, APictureIsBlankWhenWhiteOutsideItsMiddleThirdOfRows)
{
    struct Case
    {
        // A picture of one row has no middle third, so a dark pixel there counts. With nine rows,
        // darkness in row 3 or 4 is ignored, and in row 2 or 6 it is not.
        int32_t height;
        int32_t darkRow; // -1: none
        bool blank;
    };
    const Case cases[] = {
        {1, -1, true},               // the reader's placeholder: one white pixel
        {1, 0, false}, {9, 4, true}, // rows 3-5 are the middle third
        {9, 3, true},  {9, 2, false}, {9, 6, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.darkRow);
        TPNGImage png(TBitmap(5, c.height, TPixelFormat::Bits24));
        // The dark pixel is one step off white in a single channel and stands in the last column.
        // A test with a tolerance, or one that stops before the row's end, would miss it.
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < 5; ++x)
                png.SetPixelColor(x, y, y == c.darkRow && x == 4 ? 0xFEFFFF : 0xFFFFFF);
        TDoc &doc = NewDoc();
        // The shape is owned here and not added to the document, since the blank test needs only
        // its picture.
        auto shape = std::make_unique<TShape>(&doc);
        shape->Picture().ImageKind = gkPng;
        ASSERT_TRUE(shape->Picture().SetSourceFile({}, png.SaveToBytes(), false));
        EXPECT_EQ(IsBlankPlaceholderPicture(shape->Picture()), c.blank);
    }
}

} // namespace
