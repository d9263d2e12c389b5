// Pictures in RTF: what \pict groups give as shapes (kinds, sizes, scales, properties,
// rules, list pictures, raw \bin data), and the \pict groups the writer makes of them.
#include "LoadTestSupport.h"

#include "document/TAutoList.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/ShapeDump.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfWriter.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/pictures/MetafilePlayer.h"
#include "foundation/pictures/MetafileWriter.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/Unicode.h"

#include <fstream>

namespace {

// Checks pictures on their way into and out of RTF. Small images are made in memory or read from
// test data, written as hex digits into \pict groups and loaded; the resulting shapes are compared
// through a cut-down dump, their properties or their source bytes. The writer tests save such a
// document, look for the expected words in the output and mostly load it again, so that reader and
// writer are checked against each other. Saving depends on the RTF writer that the fixture
// registers for the length of each test.
std::string Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned so that both shifts give an index from 0 to 15: 0xB7 gives
    // 11 and 7, written "b7". A negative char would index outside the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TBitmap Solid(int32_t width, int32_t height, uint32_t color)
{
    TBitmap bitmap(width, height, TPixelFormat::Bits24);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, color);
    return bitmap;
}

// Tests call this again with the same size to get the expected bytes or their count, so equal
// sizes must encode to equal bytes.
std::string Png(int32_t width, int32_t height)
{
    return TPNGImage(Solid(width, height, 0x3366CC)).SaveToBytes();
}

// A file that cannot be opened gives an empty string and no failure here, so callers assert that
// the result is not empty before they use it.
std::string FileBytes(const std::string &name)
{
    std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The size of 20 by 10 pixels matters: at 15 twips a pixel it gives the natural size 300x150
// expected below.
const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                         "<rect width='20' height='10' fill='red'/></svg>";

class RtfPictureTest : public LoadTest
{
protected:
    // The writer is registered for one test at a time; the destructor clears its entry again.
    RtfPictureTest() { RegisterRtfWriter(); }
    ~RtfPictureTest() override { RegisterWriter(weRtf, nullptr); }

    // The shape lines of the model dump, without the property list.
    static std::string Shapes(const TDoc &doc)
    {
        AnsiString out;
        DumpShapes(doc, out);
        std::string shown;
        // Cuts each line at its property list. A line without one is kept whole, because find then
        // gives npos and substr takes everything. Each dump line must end in a newline for the
        // walk to move on.
        for (size_t at = 0; at < out.size();) {
            const size_t end = out.find('\n', at);
            const std::string line = out.substr(at, end - at);
            shown += line.substr(0, line.find(" props=")) + "\n";
            at = end + 1;
        }
        return shown;
    }

    // The native argument sets the state flag that decides how pictures are written: with it on,
    // the tests expect the source bytes back; with it off, metafiles come out as Windows
    // metafiles.
    static std::string Save(TDoc &doc, bool native)
    {
        doc.SetStateFlag(sfInternalDocument, native);
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = MainTextRange(doc);
        options.Flags = SaveFlagCopy;
        // An EXPECT and not an ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(SaveDocument(doc, options));
        return {reinterpret_cast<const char *>(target.Data()), size_t(target.Size())};
    }

    // Saved as Save As saves a document, outside native-picture mode.
    static std::string SaveFile(TDoc &doc, const std::string &path)
    {
        doc.SetStateFlag(sfInternalDocument, false);
        TDocSavingOptions options;
        options.Range = MainTextRange(doc);
        options.Flags = SaveFlagCopy;
        options.FileName = platform::Utf8ToWide(path);
        EXPECT_TRUE(SaveDocument(doc, options));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The order of these two members matters: the answers must outlive their installation.
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
};

TEST_F(RtfPictureTest, PictureGroupsGiveInlineShapes)
{
    const std::string png10 = Hex(Png(10, 10));
    const std::string wmf = Hex(*BitmapToWindowsMetafile(Solid(8, 4, 0xFF), false));
    const std::string emf = Hex(BitmapToMetafileHandle(Solid(8, 4, 0xFF)));
    const std::string svg = Hex(DeflateBlock(kSvg));
    // Natural sizes are in twips. Without goals, 12x7 pixels give 180x105; the Windows metafile
    // gives its extents in hundredths of a millimetre, so 2540 is one inch, or 1440. In the \bin4
    // case the data is the four characters after the space, two of them closing braces and the
    // last a backslash, and only the brace after them ends the group. Those four bytes are no
    // JPEG, but the goals supply a size, so a shape is made; the undecodable PNG without goals
    // gives none.
    const struct
    {
        const char *name;
        std::string group;
        // Empty when the group must give no shape; the text check below depends on this too.
        std::string shapes;
    } cases[] = {
        {"PNG at its goal size",
         "{\\pict\\pngblip\\picw10\\pich10\\picwgoal150\\pichgoal150 " + png10 + "}",
         "shape 1 kind=png natural=150x150 scale=100x100 bytes=" +
             std::to_string(Png(10, 10).size()) + "\n"},
        {"PNG without goals takes its pixels times 15", "{\\pict\\pngblip " + Hex(Png(12, 7)) + "}",
         "shape 1 kind=png natural=180x105 scale=100x100 bytes=" +
             std::to_string(Png(12, 7).size()) + "\n"},
        {"a Windows metafile sized by its extents",
         "{\\pict\\wmetafile8\\picw2540\\pich1270 " + wmf + "}",
         "shape 1 kind=metafile wmf natural=1440x720 scale=100x100 bytes=" +
             std::to_string(wmf.size() / 2) + "\n"},
        {"the first kind word wins", "{\\pict\\emfblip\\wmetafile8 " + emf + "}",
         "shape 1 kind=metafile natural=120x60 scale=100x100 bytes=" +
             std::to_string(emf.size() / 2) + "\n"},
        {"SVG from the inflated svgdata, the PNG unused",
         "{\\pict\\pngblip{\\*\\svgdata " + svg + "}" + png10 + "}",
         "shape 1 kind=svg natural=300x150 scale=100x100 bytes=" + std::to_string(kSvg.size()) +
             "\n"},
        {"bin takes exactly its bytes, braces among them",
         "{\\pict\\jpegblip\\picwgoal20\\pichgoal30\\bin4 {}}\\}",
         "shape 1 kind=jpeg natural=20x30 scale=100x100 bytes=4\n"},
        {"a rule from its properties needs no data",
         "{\\pict{\\*\\picprop{\\sp{\\sn fHorizRule}{\\sv 1}}}}",
         "shape 1 kind=png natural=0x0 scale=100x100 rule bytes=" +
             std::to_string(TPNGImage(Solid(1, 1, 0)).SaveToBytes().size()) + "\n"},
        {"scales are held to 1..1000",
         "{\\pict\\pngblip\\picscalex0\\picscaley5000\\picwgoal15\\pichgoal15 " + png10 + "}",
         "shape 1 kind=png natural=15x15 scale=1x1000 bytes=" + std::to_string(Png(10, 10).size()) +
             "\n"},
        {"wrap polygon vertices",
         "{\\pict\\pngblip{\\*\\picprop{\\sp{\\sn pWrapPolygonVertices}{\\sv "
         "8;3;(0,0);(21600,0);(0,21600)}}}\\picwgoal15\\pichgoal15 " +
             png10 + "}",
         "shape 1 kind=png natural=15x15 scale=100x100 polygon=3 bytes=" +
             std::to_string(Png(10, 10).size()) + "\n"},
        {"no data is no picture", "{\\pict\\pngblip\\picwgoal15\\pichgoal15}", ""},
        {"no kind is no picture", "{\\pict\\picwgoal15\\pichgoal15 " + png10 + "}", ""},
        {"bytes that do not decode without goals are no picture", "{\\pict\\pngblip 0102}", ""},
        {"crop and other words leave the picture as it is",
         "{\\pict\\pngblip\\piccropl10\\picwgoal15\\pichgoal15 " + png10 + "}",
         "shape 1 kind=png natural=15x15 scale=100x100 bytes=" +
             std::to_string(Png(10, 10).size()) + "\n"},
    };
    for (const auto &c : cases) {
        bool ok = false;
        const auto doc = LoadMemory("{\\rtf1 a" + c.group + "b\\par}", &ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(Shapes(*doc), c.shapes) << c.name;
        // The paragraph shows whether anything of the group leaked into the text: a refused
        // picture must leave just "ab", without its hex digits.
        const std::string text = FirstPar(*doc);
        EXPECT_EQ(text, c.shapes.empty() ? "ab{par}" : "a{object 1}b{par}") << c.name;
    }
}

TEST_F(RtfPictureTest, PicturePropertiesComeFromPicprop)
{
    // Two of the four properties arrive: fillColor as 385 and fLayoutInCell as 944. The unknown
    // name is dropped, and the value x, being no number, leaves 120 at 1. The shape type, 1 with
    // value 75, is not in the input either.
    const auto doc = LoadMemory("{\\rtf1{\\pict{\\*\\picprop{\\sp{\\sn fillColor}{\\sv 255}}"
                                "{\\sp{\\sn fLayoutInCell}{\\sv 1}}{\\sp{\\sn nosuchname}{\\sv 3}}"
                                "{\\sp{\\sn fLockAspectRatio}{\\sv x}}}\\pngblip " +
                                Hex(Png(2, 2)) + "}\\par}");
    ASSERT_NE(doc->Shape(1), nullptr);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const TShapeProps::Pair &p : doc->Shape(1)->Props.Pairs())
        pairs.emplace_back(p.Number, p.Value);
    EXPECT_EQ(pairs,
              (std::vector<std::pair<int32_t, int32_t>>{{1, 75}, {120, 1}, {385, 255}, {944, 1}}))
        << "a picture frame read from RTF keeps its aspect";
}

TEST_F(RtfPictureTest, BinNeverTakesMoreThanTheFileHolds)
{
    // The counts are larger than the rest of the data, negative or absent. No goals are given, so
    // the few bytes that remain cannot make a shape without decoding as a PNG.
    for (const char *tail : {"\\bin999 abc", "\\bin2147483647 x", "\\bin-5 }", "\\bin"}) {
        bool ok = false;
        const auto doc = LoadMemory(std::string("{\\rtf1 a{\\pict\\pngblip") + tail, &ok);
        EXPECT_EQ(doc->ShapeHandleCount(), 0) << tail;
    }
}

TEST_F(RtfPictureTest, ListPicturesBecomeTheBulletsOfTheLevelsThatNameThem)
{
    // Picture indexes count from 0, so \levelpicture1 means the second picture. The two goals
    // differ, 90 and 45, to tell which one was taken.
    const auto doc =
        LoadMemory("{\\rtf1{\\*\\listpicture{\\pict\\pngblip\\picwgoal90\\pichgoal90 " +
                   Hex(Png(3, 3)) + "}{\\pict\\pngblip\\picwgoal45\\pichgoal45 " + Hex(Png(2, 2)) +
                   "}}{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23\\levelpicture1"
                   "{\\leveltext \\'01\\u8226 ?;}{\\levelnumbers;}}\\listid5}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}\\ls1 item\\par}");
    const ObjectHandle list = doc->ParagraphAt(0)->Attrs().List;
    ASSERT_NE(list, kNoHandle);
    const ObjectHandle bullet = doc->List(list)->Levels[0].PictureBullet;
    ASSERT_NE(doc->Shape(bullet), nullptr);
    EXPECT_EQ(doc->Shape(bullet)->Props.NaturalWidth, 45);
    EXPECT_EQ(FirstPar(*doc).find("{object"), std::string::npos) << "list pictures are no text";
}

TEST_F(RtfPictureTest, TheWriterGivesSizesScalesAndTheNativeBytes)
{
    const std::string png = Png(4, 2);
    const std::string rtf = "{\\rtf1{\\pict\\pngblip\\picscalex50\\picwgoal1440\\pichgoal720 " +
                            Hex(png) +
                            "}{\\pict{\\*\\picprop{\\sp{\\sn dxWidthHR}{\\sv 99}}}}\\par}";
    const auto doc = LoadMemory(rtf);
    ASSERT_EQ(doc->ShapeHandleCount(), 2);
    doc->Shape(2)->Props.RemoveProp(917); // a rule without a height
    const std::string out = Save(*doc, true);
    // The goals of 1440 and 720 twips come back as \picw2540 and \pich1270, in hundredths of a
    // millimetre. Only \picscalex50 is expected, as the vertical scale is 100.
    EXPECT_NE(out.find("{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}"
                       "{\\sp{\\sn fLockAspectRatio}{\\sv 1}}}\\pngblip\\picw2540"
                       "\\pich1270\\picwgoal1440\\pichgoal720\\picscalex50 " +
                       Hex(png) + "}"),
              std::string::npos)
        << out;
    // With its height property removed, the rule is written 30 twips high: 30 * 2540 / 1440 is
    // 52.9, rounded to 53.
    EXPECT_NE(out.find("\\pngblip\\picw0\\pich53\\picwgoal0\\pichgoal30 "), std::string::npos)
        << out;
    const auto again = LoadMemory(out);
    ASSERT_NE(again->Shape(1), nullptr);
    EXPECT_EQ(again->Shape(1)->Picture().ReadSourceBytes(), png) << "native bytes kept";
    EXPECT_EQ(again->Shape(1)->GetScale(), std::make_pair(50, 100));
}

TEST_F(RtfPictureTest, NativeBytesOfEveryKindSurviveRtfToRtf)
{
    const std::string jpeg = FileBytes("jpeg-baseline.jpg");
    ASSERT_FALSE(jpeg.empty());
    // The third picture has just one byte of PNG data, so its shape can come only from the SVG.
    const auto doc =
        LoadMemory("{\\rtf1{\\pict\\pngblip " + Hex(Png(5, 5)) + "}{\\pict\\jpegblip " + Hex(jpeg) +
                   "}{\\pict\\pngblip{\\*\\svgdata " + Hex(DeflateBlock(kSvg)) + "}00}\\par}");
    // Without this, two empty dumps would pass as equal.
    ASSERT_EQ(Shapes(*doc).size() > 0, true);
    const auto again = LoadMemory(Save(*doc, true));
    EXPECT_EQ(Shapes(*again), Shapes(*doc));
    for (ObjectHandle h = 1; h <= 3; ++h)
        EXPECT_EQ(again->Shape(h)->Picture().ReadSourceBytes(),
                  doc->Shape(h)->Picture().ReadSourceBytes())
            << h;
}

// Saved as a file or copied, a PNG and a JPEG keep their own bytes, where a metafile made
// of their pixels would be many times their size; a metafile stays a Windows metafile.
TEST_F(RtfPictureTest, OutsideNativeModePngAndJpegKeepTheirBytesAndMetafilesStayMetafiles)
{
    const std::string png = Png(6, 3);
    const std::string jpeg = FileBytes("jpeg-baseline.jpg");
    ASSERT_FALSE(jpeg.empty());
    const auto doc = LoadMemory("{\\rtf1{\\pict\\pngblip " + Hex(png) +
                                "}{\\pict\\jpegblip\\picwgoal300\\pichgoal300 " + Hex(jpeg) +
                                "}{\\pict\\emfblip " +
                                Hex(BitmapToMetafileHandle(Solid(8, 4, 0xFF))) + "}\\par}");
    // Writing an empty file is a way to get a path, which the save then fills.
    const std::string file = WriteFile("");
    const struct
    {
        const char *what;
        std::string out;
    } saves[] = {{"saved as a file", SaveFile(*doc, file)}, {"copied", Save(*doc, false)}};
    for (const auto &save : saves) {
        const std::string &out = save.out;
        EXPECT_NE(out.find("\\pngblip"), std::string::npos) << save.what;
        // The goal of 300 twips gives 300 * 2540 / 1440 = 529 for \picw and \pich.
        EXPECT_NE(
            out.find("\\jpegblip\\picw529\\pich529\\picwgoal300\\pichgoal300 " + Hex(jpeg) + "}"),
            std::string::npos)
            << save.what;
        EXPECT_EQ(out.find("jpegdata"), std::string::npos) << save.what;
        // Exactly one metafile may appear, the one that came in as \emfblip; a second would mean
        // that the PNG or the JPEG had been turned into one.
        const size_t metafile = out.find("\\wmetafile8");
        EXPECT_NE(metafile, std::string::npos) << save.what;
        EXPECT_EQ(out.find("\\wmetafile8", metafile + 1), std::string::npos) << save.what;
        const auto again = LoadMemory(out);
        ASSERT_NE(again->Shape(3), nullptr) << save.what;
        EXPECT_EQ(again->Shape(1)->Picture().ImageKind, gkPng) << save.what;
        EXPECT_EQ(again->Shape(1)->Picture().ReadSourceBytes(), png) << save.what;
        EXPECT_EQ(again->Shape(2)->Picture().ImageKind, gkJpeg) << save.what;
        EXPECT_EQ(again->Shape(2)->Picture().ReadSourceBytes(), jpeg) << save.what;
        // The enhanced metafile has changed format on the way, so its kind and a readable header
        // are checked in place of equal bytes.
        const TDocGraphic &emf = again->Shape(3)->Picture();
        EXPECT_EQ(emf.ImageKind, gkMetafile) << save.what;
        EXPECT_TRUE(emf.FromWindowsMetafile) << save.what;
        EXPECT_EQ(MetafileKindOf(emf.ReadSourceBytes()), MetafileKind::Windows) << save.what;
        EXPECT_TRUE(ReadMetafileHeader(emf.ReadSourceBytes()).has_value()) << save.what;
    }
}

TEST_F(RtfPictureTest, PicturePropertiesReadBackFromTheirText)
{
    // Both texts read here carry a fill colour, property 385. The first also has 948 and gives
    // properties back although there is no picture data; the fill colour alone gives nothing.
    TShapeProps props;
    props.SetProp(385, 255);
    props.SetProp(948, 1);
    RtfPicturePropsReader reader;
    const std::optional<TShapeProps> read = reader.Read(props.WritePictureProps());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->GetProp(385), 255);
    EXPECT_EQ(read->GetProp(948), 1);
    // The same reader is used a second time, so nothing from the first text may carry over into
    // this result.
    EXPECT_FALSE(reader.Read("{\\sp{\\sn fillColor}{\\sv 3}}").has_value())
        << "properties of a picture without data give no shape";
}

} // namespace
