// Document pictures: their bytes in a private file for the picture's life, decoding on
// demand, what destroying deletes, and the budget of decoded pictures across documents.
#include "DocTestFixture.h"

#include "document/shapes/PictureMemory.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/DeviceContext.h"
#include "platform/PictureBudget.h"

#include <QFile>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Encodes a picture of one colour, with red in the highest byte, so 0xFF0000 is red. Equal
// arguments must give equal bytes: tests call it again to get the expected contents or length of a
// file.
std::string PngBytes(int32_t width, int32_t height, uint32_t color)
{
    TPNGImage png(TBitmap(width, height, TPixelFormat::Bits24));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            png.SetPixelColor(x, y, color);
    return png.SaveToBytes();
}

// Reads in binary mode so that the picture's bytes arrive unchanged; a file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path PathOf(const WideString &path)
{
    return fs::path(std::u16string(path));
}

// Keeps decoded pictures over the limit while it lives, so that small pictures act as
// large ones would.
class PictureBallast
{
public:
    // Adds the whole limit to the shared total, so that even a 2 by 2 picture decoded on top goes
    // over it. The destructor takes the same amount off again, or later tests would start over the
    // limit.
    PictureBallast() { AddDecodedPictureBytes(kBytes); }
    ~PictureBallast() { AddDecodedPictureBytes(-kBytes); }
    // A copy would take the bytes off a second time without having added them.
    PictureBallast(const PictureBallast &) = delete;
    PictureBallast &operator=(const PictureBallast &) = delete;

private:
    static constexpr int64_t kBytes = int64_t(platform::kPictureMemoryLimit);
};

class DocGraphicTest : public DocTestFixture
{
protected:
    // Gives the picture its bytes with an empty path, which makes it write a file of its own. The
    // shape then moves into the document, so the reference returned is fetched again through its
    // handle.
    TShape &AddPngShape(TDoc &doc, int32_t side, uint32_t color = 0xFF0000)
    {
        auto shape = std::make_unique<TShape>(&doc);
        shape->Picture().ImageKind = gkPng;
        EXPECT_TRUE(shape->Picture().SetSourceFile({}, PngBytes(side, side, color), false));
        return *doc.Shape(doc.AddShape(std::move(shape)));
    }

    // Draws the shape's picture as painting does, counting the draw.
    static void Draw(TShape &shape)
    {
        QImage target(8, 8, QImage::Format_RGB32);
        platform::DeviceContext dc(target);
        shape.Picture().Draw(dc, {0, 0, 8, 8}, false);
        // Drawing alone neither counts the draw nor enforces the budget; this call does both and
        // may release a picture, even the one just drawn.
        AfterPictureDrawn(shape);
    }
};

TEST_F(DocGraphicTest, BytesLiveInAPrivateFileKeptWhileThePictureLives)
{
    TDoc &doc = NewDoc();
    TShape &shape = AddPngShape(doc, 3);
    const fs::path file = PathOf(shape.Picture().ImageFile());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadAll(file), PngBytes(3, 3, 0xFF0000));
    EXPECT_NE(file.string().find("/Quillmar-"), std::string::npos) << file;
    // The directory is open to its owner only, so other users cannot reach the picture's bytes.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // Shapes are numbered from 1 in each document, so this removes the one just added.
    doc.RemoveShape(1);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(DocGraphicTest, DecodingIsOnDemandAndCountedInTheTotalUntilReleased)
{
    TDoc &doc = NewDoc();
    const int64_t before = DecodedPictureBytes();
    TShape &shape = AddPngShape(doc, 10);
    EXPECT_TRUE(shape.Picture().Unloaded());
    EXPECT_EQ(DecodedPictureBytes(), before);
    shape.Picture().SetUnloaded(false);
    // Three bytes a pixel without row padding: 10 * 10 * 3 = 300, the amount the total grows by
    // below.
    EXPECT_EQ(shape.Picture().MemorySize(), 10 * 10 * 3);
    EXPECT_EQ(DecodedPictureBytes(), before + 300);
    doc.RemoveShape(1);
    EXPECT_EQ(DecodedPictureBytes(), before);
}

TEST_F(DocGraphicTest, APictureThatDoesNotDecodeDrawsNothingAndCountsNothing)
{
    TDoc &doc = NewDoc();
    auto broken = std::make_unique<TShape>(&doc);
    broken->Picture().ImageKind = gkPng;
    // Setting the source only stores the bytes, so it succeeds here; the failure comes when
    // drawing tries to decode them.
    ASSERT_TRUE(broken->Picture().SetSourceFile({}, "\x89PNG not really", false));
    TShape &shape = *doc.Shape(doc.AddShape(std::move(broken)));
    const int64_t before = DecodedPictureBytes();
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    platform::DeviceContext dc(target);
    shape.Picture().Draw(dc, {0, 0, 8, 8}, false);
    // The white laid down before the draw is still there, so nothing was painted.
    EXPECT_EQ(target.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(DecodedPictureBytes(), before);
    EXPECT_EQ(shape.Picture().GetGraphicForExport(), nullptr);
}

TEST_F(DocGraphicTest, DrawingStretchesThePictureIntoItsRectangle)
{
    TShape &shape = AddPngShape(NewDoc(), 2, 0x0000FF);
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    platform::DeviceContext dc(target);
    // The right and bottom edges are exclusive: pixel 14 is painted and 15 stays white.
    shape.Picture().Draw(dc, {5, 5, 15, 15}, false);
    EXPECT_EQ(target.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(14, 14), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(15, 15), qRgb(255, 255, 255));
    shape.Picture().Draw(dc, {5, 5, 15, 15}, true);
    const QColor pale(target.pixel(10, 10));
    // The pure blue picture has no red, so red above 150 can only come from the fading, while blue
    // stays at its maximum.
    EXPECT_GT(pale.red(), 150) << "faded drawing is lightened";
    EXPECT_EQ(pale.blue(), 255);
}

TEST_F(DocGraphicTest, DrawingAppliesTheShapesColourAdjustments)
{
    struct Case
    {
        const char *name;
        int32_t brightness;
        int32_t contrast;
        bool grey;
        bool biLevel;
        QRgb expected;
    };
    // The picture is one colour, 203 101 37; brightness adds its fraction of 255, contrast
    // scales about mid grey.
    const Case cases[] = {
        {"none", 0, kFixedOne, false, false, qRgb(203, 101, 37)},
        {"brighter by a quarter", 16384, kFixedOne, false, false, qRgb(255, 165, 101)},
        {"darker by a quarter", -16384, kFixedOne, false, false, qRgb(139, 37, 0)},
        {"half contrast", 0, kFixedOne / 2, false, false, qRgb(165, 114, 82)},
        {"contrast and a half", 0, kFixedOne * 3 / 2, false, false, qRgb(241, 88, 0)},
        {"washout", kWashoutBrightness, kWashoutContrast, false, false, qRgb(239, 209, 190)},
        {"greyscale", 0, kFixedOne, true, false, qRgb(124, 124, 124)},
        {"greyscale washed out", kWashoutBrightness, kWashoutContrast, true, false,
         qRgb(216, 216, 216)},
        {"black and white, dark", 0, kFixedOne, false, true, qRgb(0, 0, 0)},
        {"black and white after brightening", 16384, kFixedOne, false, true, qRgb(255, 255, 255)},
    };
    // One shape throughout: a stale rendering of the previous case would show.
    TShape &shape = AddPngShape(NewDoc(), 2, 0xCB6525);
    QImage target(4, 4, QImage::Format_RGB32);
    platform::DeviceContext dc(target);
    for (const Case &c : cases) {
        // All four settings are written for each case, because the shape still holds those of the
        // case before.
        shape.Props.SetProp(kSpPictureBrightness, c.brightness);
        shape.Props.SetProp(kSpPictureContrast, c.contrast);
        shape.Props.SetFlag(kSpPictureFlags, kPictureGrayBit, c.grey);
        shape.Props.SetFlag(kSpPictureFlags, kPictureBiLevelBit, c.biLevel);
        shape.Picture().Draw(dc, {0, 0, 4, 4}, false);
        EXPECT_EQ(QColor(target.pixel(2, 2)), QColor(c.expected)) << c.name;
    }
}

TEST_F(DocGraphicTest, DestroyingDeletesOnlyTheProgramsOwnFileAndWipesItForEncryptedDocuments)
{
    TDoc &plain = NewDoc();
    TDoc &encrypted = NewDoc();
    encrypted.SetFormat(dfEncrypted);
    // The process number in the name keeps test runs at the same time from using one another's
    // file.
    const fs::path kept = fs::temp_directory_path() / ("qm-kept-" + std::to_string(::getpid()));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the picture reads it.
    std::ofstream(kept, std::ios::binary) << PngBytes(2, 2, 0);

    auto keeper = std::make_unique<TShape>(&plain);
    keeper->Picture().ImageKind = gkPng;
    // The last argument marks the path as kept: the picture uses the file where it lies and leaves
    // it there when destroyed.
    ASSERT_TRUE(keeper->Picture().SetSourceFile(kept.u16string(), {}, true));
    plain.AddShape(std::move(keeper));
    TShape &secret = AddPngShape(encrypted, 4);
    const fs::path secretFile = PathOf(secret.Picture().ImageFile());
    // A second name for the file shows what was written to it before it was deleted.
    const fs::path witness = secretFile.string() + ".witness";
    fs::create_hard_link(secretFile, witness);

    plain.RemoveShape(1);
    encrypted.RemoveShape(1);
    EXPECT_TRUE(fs::exists(kept)) << "a kept path is never deleted";
    EXPECT_FALSE(fs::exists(secretFile));
    const std::string wiped = ReadAll(witness);
    // The file was overwritten with zeros over its full length before its name was removed; the
    // length comes from encoding the same picture again.
    EXPECT_EQ(wiped, std::string(PngBytes(4, 4, 0xFF0000).size(), '\0'));
    fs::remove(kept);
    fs::remove(witness);
}

TEST_F(DocGraphicTest, AFileThatCannotBeReadGivesNoPicture)
{
    TShape shape(&NewDoc());
    shape.Picture().ImageKind = gkPng;
    EXPECT_FALSE(shape.Picture().SetSourceFile(u"/nonexistent/picture.png", {}, false));
    // A failed call leaves no path behind, so the picture does not point at a file it could not
    // read.
    EXPECT_TRUE(shape.Picture().ImageFile().empty());
}

TEST_F(DocGraphicTest, ACopyHasItsOwnFileAndTheSourcesKind)
{
    TDoc &source = NewDoc();
    TDoc &target = NewDoc();
    TShape &shape = AddPngShape(source, 3);
    shape.Props.SetProp(385, 12);
    const ObjectHandle copy = target.CopyShape(shape);
    const TShape &copied = *target.Shape(copy);
    EXPECT_EQ(copied.Owner(), &target);
    EXPECT_TRUE(copied.Props.Equals(shape.Props));
    EXPECT_EQ(copied.Picture().ImageKind, gkPng);
    // The copy needs its own file because each picture deletes its file when it goes; with a
    // shared one, removing either shape would take the bytes from the other.
    EXPECT_NE(copied.Picture().ImageFile(), shape.Picture().ImageFile());
    EXPECT_EQ(copied.Picture().ReadSourceBytes(), shape.Picture().ReadSourceBytes());
}

TEST_F(DocGraphicTest, TheLeastDrawnPictureOfAllDocumentsIsReleasedFirst)
{
    TDoc &a = NewDoc();
    TDoc &b = NewDoc();
    TShape &often = AddPngShape(a, 2);
    TShape &rarely = AddPngShape(b, 2);
    TShape &drawn = AddPngShape(a, 2);
    // From here on decoded bytes are over the limit, so each counted draw also releases a picture.
    PictureBallast ballast;
    for (int i = 0; i < 3; ++i)
        Draw(often); // each draw over the limit releases one picture: here often itself
    Draw(drawn);
    // The draws leave counts of 3 for often, 1 for drawn and 0 for rarely, and may have released
    // some of them. Decoding again through SetUnloaded adds no draw, so all three start decoded
    // with those counts.
    rarely.Picture().SetUnloaded(false);
    often.Picture().SetUnloaded(false);
    drawn.Picture().SetUnloaded(false);
    const std::array<TDoc *const, 2> both{&a, &b};

    // The picture drawn last is spared although its count of 1 is lower than often's 3. True means
    // that another picture was released.
    EXPECT_TRUE(ReleaseLeastDrawnPicture(drawn, both));
    EXPECT_TRUE(rarely.Picture().Unloaded()) << "lowest draw count of both documents";
    EXPECT_FALSE(often.Picture().Unloaded());
    EXPECT_FALSE(drawn.Picture().Unloaded());
    // Alone in its document, drawn last, it takes the next least drawn: often.
    EXPECT_TRUE(ReleaseLeastDrawnPicture(drawn, both));
    EXPECT_TRUE(often.Picture().Unloaded());
    EXPECT_FALSE(ReleaseLeastDrawnPicture(drawn, both)) << "no other picture is decoded";
}

TEST_F(DocGraphicTest, ARarelyDrawnPictureThatIsNotDrawnLastReleasesItself)
{
    TDoc &a = NewDoc();
    TShape &often = AddPngShape(a, 2);
    TShape &rare = AddPngShape(a, 2);
    PictureBallast ballast;
    for (int i = 0; i < 3; ++i)
        Draw(often);
    // The draws over the limit may have released often, so both are decoded again before the
    // choice is made.
    often.Picture().SetUnloaded(false);
    rare.Picture().SetUnloaded(false);
    const std::array<TDoc *const, 1> docs{&a};
    // rare was never drawn last and often is drawn more: rare gives way.
    EXPECT_FALSE(ReleaseLeastDrawnPicture(rare, docs));
    // The false above means that no other picture was given up for rare, and often is indeed still
    // decoded.
    EXPECT_FALSE(often.Picture().Unloaded());
}

TEST_F(DocGraphicTest, WithinTheBudgetNothingIsReleased)
{
    TDoc &a = NewDoc();
    TShape &one = AddPngShape(a, 2);
    TShape &two = AddPngShape(a, 2);
    // There is no ballast here: the two pictures take 12 bytes each, so the draw that follows
    // finds the total within the limit.
    one.Picture().SetUnloaded(false);
    Draw(two);
    EXPECT_FALSE(one.Picture().Unloaded());
    EXPECT_FALSE(two.Picture().Unloaded());
}

TEST_F(DocGraphicTest, AddingADecodedPictureOverTheLimitReleasesIt)
{
    TDoc &a = NewDoc();
    auto shape = std::make_unique<TShape>(&a);
    shape->Picture().ImageKind = gkPng;
    ASSERT_TRUE(shape->Picture().SetSourceFile({}, PngBytes(2, 2, 0), false));
    // Decoded before the ballast arrives and before the document owns the shape, so the release
    // seen below is the work of AddShape.
    shape->Picture().SetUnloaded(false);
    PictureBallast ballast;
    const ObjectHandle handle = a.AddShape(std::move(shape));
    // The shape was moved into the document, so it is reached through the handle. Only the decoded
    // form is gone; the shape itself stays.
    EXPECT_TRUE(a.Shape(handle)->Picture().Unloaded());
}

} // namespace
