// Pictures written as picture files: copies of the stored bytes where the type matches,
// conversions otherwise, failures reported without a file, and the series of names that
// Save Picture As offers for several pictures.
#include "LoadTestSupport.h"

#include "document/shapes/TShape.h"
#include "files/PictureFiles.h"
#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/MetafileWriter.h"
#include "foundation/pictures/TGIFImage.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/JpegDecoder.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Writes shapes that hold stored picture bytes to disk through WritePictureFile and checks which
// files appear in a temporary folder and what is in them. The fixture owns the document and the
// folder, AddShape puts a picture with a natural size into the document, and ReadAll brings a
// written file back to be compared or decoded. The naming tests hand the first chosen name to
// TakeChosenPictureName, which has to come before SaveFurtherPictures or NextPictureName because
// these continue from the PictureNaming it fills.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PictureFilesTest : public LoadTest
{
protected:
    PictureFilesTest()
    {
        // The process id keeps test processes that run at the same time out of each other's files;
        // tests in one process reuse the path, so the destructor has to empty it.
        folder = fs::temp_directory_path() / ("qm-picture-files-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~PictureFilesTest() override { fs::remove_all(folder); }

    // The caller states the kind and the bytes are taken as given, so a shape can hold bytes that
    // are no picture at all. The document owns the shape after the move; the returned reference
    // lasts only as long as it does. Natural sizes are in twips, 15 to a pixel here.
    TShape &AddShape(uint8_t kind, const std::string &bytes, int32_t width, int32_t height)
    {
        auto shape = std::make_unique<TShape>(doc.get());
        shape->Picture().ImageKind = kind;
        EXPECT_TRUE(shape->Picture().SetSourceFile({}, bytes, false));
        shape->Props.NaturalWidth = width;
        shape->Props.NaturalHeight = height;
        return *doc->Shape(doc->AddShape(std::move(shape)));
    }

    WideString Path(const std::string &name) const { return (folder / name).u16string(); }

    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    fs::path folder;
};

TEST_F(PictureFilesTest, StoredBytesAreCopiedWhereTheTypeMatchesAndConvertedOtherwise)
{
    std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/pictures/jpeg-baseline.jpg",
                     std::ios::binary);
    const std::string jpeg{std::istreambuf_iterator<char>(in), {}};
    TShape &shape = AddShape(gkJpeg, jpeg, 300, 300);
    // Only the JPEG has to come back byte for byte, which a decoded and newly encoded picture
    // would not do. PNG, BMP and GIF have to be readable by their own decoders; EMF and WMF are
    // judged by their leading bytes, and EMF also by its length.
    const struct
    {
        int32_t type;
        const char *name;
        std::function<bool(const std::string &)> check;
    } cases[] = {
        {psJpeg, "copy.jpg", [&](const std::string &b) { return b == jpeg; }},
        {psPng, "conv.png", [](const std::string &b) { return TPNGImage().LoadFromBytes(b); }},
        {psBmp, "conv.bmp", [](const std::string &b) { return ReadBmp(b).has_value(); }},
        {psGif, "conv.gif", [](const std::string &b) { return TGIFImage().LoadFromBytes(b); }},
        {psEmf, "conv.emf", [](const std::string &b) { return b.size() > 100 && b[0] == 1; }},
        {psWmf, "conv.wmf",
         [](const std::string &b) { return b.rfind("\xd7\xcd\xc6\x9a", 0) == 0; }},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WritePictureFile(shape, Path(c.name), c.type)) << c.name;
        EXPECT_TRUE(c.check(ReadAll(folder / c.name))) << c.name;
    }
}

TEST_F(PictureFilesTest, AMetafileSavedAsGifIsRenderedAtItsPixelSizeAtMost4000)
{
    TBitmap red(4, 2, TPixelFormat::Bits24);
    const std::string emf = BitmapToMetafileHandle(red);
    const struct
    {
        // At 15 twips to a pixel, 1440 x 720 gives 96 x 48. The second case would be 9600 pixels
        // wide and is cut to 4000, while its height stays 1440 / 15 = 96: each side is limited by
        // itself, as keeping the proportions would give 40.
        int32_t naturalWidth, naturalHeight, width, height;
    } cases[] = {{1440, 720, 96, 48}, {100 * 1440, 1440, 4000, 96}};
    for (const auto &c : cases) {
        TShape &shape = AddShape(gkMetafile, emf, c.naturalWidth, c.naturalHeight);
        ASSERT_TRUE(WritePictureFile(shape, Path("mf.gif"), psGif));
        TGIFImage gif;
        ASSERT_TRUE(gif.LoadFromBytes(ReadAll(folder / "mf.gif")));
        const TBitmap frame = gif.GetFrameBitmap();
        EXPECT_EQ(frame.Width(), c.width);
        EXPECT_EQ(frame.Height(), c.height);
    }
}

TEST_F(PictureFilesTest, AFailedWriteOrConversionIsReportedAndLeavesNoFile)
{
    TShape &png =
        AddShape(gkPng, TPNGImage(TBitmap(2, 2, TPixelFormat::Bits24)).SaveToBytes(), 30, 30);
    EXPECT_FALSE(WritePictureFile(png, Path("no.svg"), psSvg)) << "only SVG pictures are SVG";
    EXPECT_FALSE(fs::exists(folder / "no.svg"));
    // The type matches the stored PNG, so no conversion can fail here; the folder "missing" was
    // never created.
    EXPECT_FALSE(WritePictureFile(png, Path("missing/x.png"), psPng));
    // The reverse case: the path is good, but BMP requires a conversion and these bytes cannot be
    // decoded.
    TShape &broken = AddShape(gkPng, "not a picture", 30, 30);
    EXPECT_FALSE(WritePictureFile(broken, Path("broken.bmp"), psBmp));
    EXPECT_FALSE(fs::exists(folder / "broken.bmp"));
}

TEST_F(PictureFilesTest, SeveralPicturesContinueTheNumberOfTheFirstNameSkippingNamesTaken)
{
    const std::string bytes = TPNGImage(TBitmap(2, 2, TPixelFormat::Bits24)).SaveToBytes();
    std::vector<TShape *> shapes;
    for (int i = 0; i < 3; ++i)
        shapes.push_back(&AddShape(gkPng, bytes, 30, 30));
    // The temporary stream closes at the end of the statement, so the file exists before any name
    // is looked for.
    std::ofstream(folder / "Photo09.png") << "taken";
    PictureNaming naming;
    const WideString first = Path("Photo07.png");
    TakeChosenPictureName(naming, first, false);
    // The first picture is written here under the chosen name; SaveFurtherPictures gets the whole
    // list but writes only the other two, to 08 and, past the taken 09, to 10.
    ASSERT_TRUE(WritePictureFile(*shapes[0], first, psPng));
    ASSERT_TRUE(
        SaveFurtherPictures(naming, first, psPng, shapes, [](TShape &s, const WideString &p) {
            return WritePictureFile(s, p, psPng);
        }));
    EXPECT_EQ(ReadAll(folder / "Photo08.png"), bytes);
    EXPECT_EQ(ReadAll(folder / "Photo09.png"), "taken");
    EXPECT_EQ(ReadAll(folder / "Photo10.png"), bytes);
}

TEST_F(PictureFilesTest, TheOfferedNameFollowsTheLastChoice)
{
    // A number at the end is raised and keeps its width, 07 to 08 and 007 to 008. A name without
    // one falls back to Img1 after a single picture, but after several it continues with 2, the
    // bare name counting as the first. Folder and extension come from the arguments of
    // NextPictureName, not from the chosen path.
    const struct
    {
        const char *chosen;
        bool single;
        const char16_t *next;
    } cases[] = {
        {"Photo07.png", true, u"/f/Photo08.gif"},
        {"Holiday.png", true, u"/f/Img1.gif"},
        {"Holiday.png", false, u"/f/Holiday2.gif"},
        {"007.png", false, u"/f/008.gif"},
    };
    for (const auto &c : cases) {
        PictureNaming naming;
        TakeChosenPictureName(naming, Path(c.chosen), c.single);
        EXPECT_EQ(NextPictureName(naming, u"/f/", psGif), c.next) << c.chosen;
    }
}

} // namespace
