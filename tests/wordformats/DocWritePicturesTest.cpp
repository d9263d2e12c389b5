// The DOC writer's pictures: inline picture records in the Data stream, floating pictures
// as anchors, OfficeArt drawings and BLIPs in the WordDocument stream, picture bullets,
// read back byte by byte and through the DOC reader.
#include "tests/wordformats/DocWriterTestSupport.h"

#include "document/TAutoList.h"
#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "files/SaveFormatCheck.h"
#include "files/TSaveContext.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/files/CorpusSupport.h"
#include "tests/support/HexText.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocWriteDrawings.h"

namespace {

using DocWritePicturesTest = DocWriteTest;

// Built once and handed out by reference, so the bytes put into the RTF and the bytes expected in
// the DOC file are the same string.
const std::string &Png()
{
    static const std::string png = TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes();
    return png;
}

const std::string &Jpeg()
{
    static const std::string jpeg =
        ReadCorpusFile(std::string(QM_TEST_DATA_DIR) + "/pictures/jpeg-baseline.jpg");
    return jpeg;
}

// The picture's goal size is in twips. more follows the height's digits directly, so it has to
// start with a backslash; the space after it ends the last control word before the hex data.
std::string Pict(const std::string &kind, const std::string &bytes, int32_t width, int32_t height,
                 const std::string &more = {})
{
    return "{\\pict\\" + kind + "\\picwgoal" + std::to_string(width) + "\\pichgoal" +
           std::to_string(height) + more + " " + HexText(bytes) + "}";
}

// The value may itself be a group: Floating passes a whole \pict as the value of pib.
std::string Sp(const std::string &name, const std::string &value)
{
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

// A floating PNG picture in square wrapping.
std::string Floating(const std::string &props = {}, const std::string &words = "\\shpwr2")
{
    // The rectangle is 1540 - 100 = 1440 by 920 - 200 = 720 twips, the same as the picture's goal
    // size, so no scaling comes in. words follows the digits of \shpbottom directly and has to
    // begin with a control word.
    return "{\\shp{\\*\\shpinst\\shpleft100\\shptop200\\shpright1540\\shpbottom920" + words +
           Sp("shapeType", "75") + props + Sp("pib", Pict("pngblip", Png(), 1440, 720)) + "}}";
}

std::string Body(const std::string &text)
{
    return "{\\rtf1\\ansi " + text + "\\par}";
}

// One OfficeArt record of a written block, containers opened: its header and own bytes.
struct ArtRecord
{
    // The low four bits are the version, 0xF marking a container; the upper twelve are the
    // instance. 0x04B2 is version 2, instance 0x4B = 75, the shapeType that Floating asks for.
    uint16_t verInstance;
    uint16_t type;
    // The length as the header states it. data can be shorter when the bytes end early, because
    // substr stops at the end.
    uint32_t length;
    std::string data;
};

// Lists a container before its children, depth first, so shapes come out in the order they are
// stored. A BSE has version 2 and is not opened: a BLIP embedded in it stays in the BSE's data. A
// tail shorter than one header of 8 bytes is ignored.
void Collect(const std::string &bytes, std::vector<ArtRecord> &out)
{
    for (size_t at = 0; at + 8 <= bytes.size();) {
        const uint32_t length = U32At(bytes, at + 4);
        ArtRecord record{static_cast<uint16_t>(U16At(bytes, at)),
                         static_cast<uint16_t>(U16At(bytes, at + 2)), length,
                         bytes.substr(at + 8, length)};
        out.push_back(record);
        if ((record.verInstance & 0xF) == 0xF)
            Collect(record.data, out);
        at += 8 + length;
    }
}

// The records of DggInfo: the drawing group, then each drawing after its label byte.
std::vector<ArtRecord> Drawings(const std::string &dggInfo, std::vector<uint8_t> *labels = nullptr)
{
    std::vector<ArtRecord> records;
    size_t at = 0;
    // The drawing group comes first and has no label byte, so labels are expected only from the
    // second round on.
    bool label = false;
    while (at < dggInfo.size()) {
        if (label) {
            if (labels)
                labels->push_back(static_cast<uint8_t>(dggInfo[at]));
            ++at;
        }
        // The length field leaves out the record's own header of 8 bytes.
        const size_t size = 8 + U32At(dggInfo, at + 4);
        Collect(dggInfo.substr(at, size), records);
        at += size;
        label = true;
    }
    return records;
}

// The pointers lead into records, so that vector must outlive them and must not grow while they
// are in use.
std::vector<const ArtRecord *> OfType(const std::vector<ArtRecord> &records, uint16_t type)
{
    std::vector<const ArtRecord *> found;
    for (const ArtRecord &r : records)
        if (r.type == type)
            found.push_back(&r);
    return found;
}

// The simple properties of a property table: id to value.
std::map<uint16_t, uint32_t> Properties(const ArtRecord &table)
{
    std::map<uint16_t, uint32_t> props;
    // The instance of a property table is its number of entries, each a 16-bit id and a 32-bit
    // value. Ids keep their flag bits: the picture index 0x0104 is found under 0x4104, and a
    // property with complex data such as 0x0383 under 0x8383, its value being the length of that
    // data.
    for (size_t i = 0; i < static_cast<size_t>(table.verInstance >> 4); ++i)
        props[static_cast<uint16_t>(U16At(table.data, 6 * i))] = U32At(table.data, 6 * i + 2);
    return props;
}

uint16_t FibFlags(const DocWritten &w)
{
    return static_cast<uint16_t>(U16At(w.main, 10));
}

constexpr uint16_t kHasPic = 0x0008;

// The CHPX of the first run holding this character.
std::string ChpxOf(const DocWritten &w, char c)
{
    // The search starts at the text because the header before it can hold the same byte. If the
    // character is missing, at is npos, no run contains it and the result is empty.
    const size_t at = w.main.find(c, kDocTextStart);
    for (const DocWrittenRun &run : w.Runs(false))
        if (run.start <= at && at < run.end)
            return run.block;
    return {};
}

// The picture record the inline picture character points at.
std::string InlineRecord(const DocWritten &w)
{
    // The operand is an offset into the Data stream, where the record begins with its total
    // length, that field included. An empty result makes the caller's check of the header size
    // fail.
    const auto location = SprmOperand(ChpxOf(w, '\x01'), kSprmCPicLocation);
    if (!location || !w.data)
        return {};
    const uint32_t at = U32At(*location, 0);
    return w.data->substr(at, U32At(*w.data, at));
}

TEST_F(DocWritePicturesTest, InlinePicturesAreRecordsInTheDataStream)
{
    const struct
    {
        const char *what;
        std::string pict;
        // Goals are in twips, mx and my in thousandths. 22 inches are 22 * 1440 = 31680 twips, so
        // a goal of 40000 by 20000 becomes 31680 by 15840, and the scales become 1000 * 40000 /
        // 31680 = 1262.6, stored as 1262. For the rules the zeros for width and scales are fillers
        // that nothing compares.
        uint16_t goalWidth, goalHeight, mx, my;
        uint8_t blipType; // 0: a horizontal rule, no BSE
        std::string data;
    } cases[] = {
        {"a PNG at its own size", Pict("pngblip", Png(), 1440, 720), 1440, 720, 1000, 1000, 6,
         Png()},
        {"scales in tenths of a percent",
         Pict("pngblip", Png(), 1440, 720, "\\picscalex50\\picscaley200"), 1440, 720, 500, 2000, 6,
         Png()},
        {"a JPEG", Pict("jpegblip", Jpeg(), 1440, 720), 1440, 720, 1000, 1000, 5, Jpeg()},
        {"above 22 inches: shrunk, the scales grown by as much",
         Pict("pngblip", Png(), 40000, 20000), 31680, 15840, 1262, 1262, 6, Png()},
        {"a rule without a height",
         "{\\pict{\\*\\picprop" + Sp("dxWidthHR", "99") + Sp("dxHeightHR", "0") + "}}",
         0,
         30,
         0,
         0,
         0,
         {}},
        {"a rule too high",
         "{\\pict{\\*\\picprop" + Sp("dxWidthHR", "99") + Sp("dxHeightHR", "40000") + "}}",
         0,
         30,
         0,
         0,
         0,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Rtf(Body("a" + c.pict + "b"));
        const DocWritten w = Save(*doc);
        // The literal is split after \x01 because a hex escape takes in every hex digit that
        // follows, and "b" is one.
        EXPECT_EQ(w.main.substr(kDocTextStart, 4), "a\x01"
                                                   "b\r");
        EXPECT_TRUE(FibFlags(w) & kHasPic);
        // Without the special flag the character would count as plain text and not as the place of
        // a picture.
        EXPECT_EQ(SprmOperand(ChpxOf(w, '\x01'), kSprmCFSpec), std::string("\x01"));
        EXPECT_FALSE(SprmOperand(ChpxOf(w, '\x01'), kSprmCFVanish));
        const std::string record = InlineRecord(w);
        // An assertion, since the checks below read at fixed offsets within the header of 68
        // bytes.
        ASSERT_GE(record.size(), 68u);
        EXPECT_EQ(U16At(record, 4), 68u);
        EXPECT_EQ(U16At(record, 6), 100u);
        if (c.blipType)
            EXPECT_EQ(U16At(record, 28), c.goalWidth);
        // Checked for rules as well: a height of 0 and one of 40000 both end up as 30.
        EXPECT_EQ(U16At(record, 30), c.goalHeight);
        if (c.blipType) {
            EXPECT_EQ(U16At(record, 32), c.mx);
            EXPECT_EQ(U16At(record, 34), c.my);
        }
        std::vector<ArtRecord> records;
        Collect(record.substr(68), records);
        ASSERT_FALSE(OfType(records, 0xF00A).empty());
        // Instance 0x4B is the picture shape, instance 1 the shape used for a rule.
        EXPECT_EQ(OfType(records, 0xF00A)[0]->verInstance, c.blipType ? 0x04B2 : 0x0012);
        ASSERT_EQ(OfType(records, 0xF010).size(), 1u);
        EXPECT_EQ(U32At(OfType(records, 0xF010)[0]->data, 0), c.blipType ? 0u : 0x80000000u);
        const auto bses = OfType(records, 0xF007);
        if (!c.blipType) {
            EXPECT_TRUE(bses.empty());
            // The upper half of such a flag property says which bits of the lower half are set
            // explicitly; here the same bits, 0x3800, are both named and on.
            EXPECT_EQ(Properties(*OfType(records, 0xF122)[0]).at(0x03BF), 0x38003800u);
            continue;
        }
        ASSERT_EQ(bses.size(), 1u);
        const std::string &bse = bses[0]->data;
        const size_t n = c.data.size();
        EXPECT_EQ(bses[0]->verInstance, c.blipType << 4 | 2);
        // 61 = 36 fixed bytes of the BSE + 8 of the BLIP's header + 17 bytes between that header
        // and the image data.
        EXPECT_EQ(bses[0]->length, n + 61);
        EXPECT_EQ(static_cast<uint8_t>(bse[0]), c.blipType);
        // The size covers the whole BLIP record, 8 + 17 + n, while the BLIP's own length field
        // below leaves out its header and is n + 17.
        EXPECT_EQ(U32At(bse, 20), n + 25) << "size";
        EXPECT_EQ(U32At(bse, 24), 0u) << "cRef";
        // The BLIP follows inside the BSE itself, so there is no offset to a delayed one; a
        // floating picture has one instead.
        EXPECT_EQ(U32At(bse, 28), 0u) << "foDelay";
        const std::string blip = bse.substr(36);
        EXPECT_EQ(U16At(blip, 0), c.blipType == 5 ? 0x46A0u : 0x6E00u);
        EXPECT_EQ(U16At(blip, 2), c.blipType == 5 ? 0xF01Du : 0xF01Eu);
        EXPECT_EQ(U32At(blip, 4), n + 17) << "the record's true length";
        EXPECT_EQ(blip.substr(25), c.data);
        // The index counts from 1, so this names the single BSE of the record.
        EXPECT_EQ(Properties(*OfType(records, 0xF00B)[0]).at(0x4104), 1u);
    }
}

TEST_F(DocWritePicturesTest, WithoutFloatingPicturesThereIsNoDrawing)
{
    const struct
    {
        const char *what;
        std::string body;
        bool hasPic;
    } cases[] = {
        {"plain text", "ab", false},
        {"an inline picture alone", "a" + Pict("pngblip", Png(), 1440, 720) + "b", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Rtf(Body(c.body));
        const DocWritten w = Save(*doc);
        // The picture flag covers inline pictures too, so it can be set although no drawing is
        // written.
        EXPECT_EQ(bool(FibFlags(w) & kHasPic), c.hasPic);
        for (TDocFibBlock block : {fbDggInfo, fbPlcSpaMom, fbPlcSpaHdr}) {
            // Each block has a pair in the header, its offset and then its length; an absent block
            // has zero for both.
            EXPECT_EQ(U32At(w.main, DocFibBlockOffset(block)), 0u) << block;
            EXPECT_EQ(U32At(w.main, DocFibBlockOffset(block) + 4), 0u) << block;
        }
    }
}

TEST_F(DocWritePicturesTest, AFloatingPictureIsAnAnchorAShapeOfTheMainDrawingAndADelayedBlip)
{
    auto doc = Rtf(Body("ab" + Floating() + "c"));
    const DocWritten w = Save(*doc);
    // The literal is split here as well, or "c" would be read as a further digit of \x08. The five
    // characters have the CPs 0 to 4, which puts the anchor at CP 2 and the end of the text at 5.
    EXPECT_EQ(w.main.substr(kDocTextStart, 5), "ab\x08"
                                               "c\r");
    EXPECT_TRUE(FibFlags(w) & kHasPic);
    EXPECT_EQ(SprmOperand(ChpxOf(w, '\x08'), kSprmCFSpec), std::string("\x01"));

    const std::string anchors = w.Block(fbPlcSpaMom);
    // One anchor takes two CPs of 4 bytes, its own and the closing one, and one entry of 26 bytes.
    ASSERT_EQ(anchors.size(), 8u + 26u);
    EXPECT_EQ(U32At(anchors, 0), 2u) << "the anchor's CP";
    EXPECT_EQ(U32At(anchors, 4), 5u) << "the CPs of all text";
    const std::string fspa = anchors.substr(8);
    // The drawing keeps 1024 and 1025 for shapes of its own, so anchored pictures are numbered
    // from 1026.
    EXPECT_EQ(U32At(fspa, 0), 1026u);
    // The rectangle as four little-endian numbers: 1540 is 0x0604, written 4, 6, and 920 is
    // 0x0398, written 152, 3.
    EXPECT_EQ(fspa.substr(4, 16), Bytes({100, 0, 0, 0, 200, 0, 0, 0, 4, 6, 0, 0, 152, 3, 0, 0}));
    EXPECT_EQ((U16At(fspa, 20) >> 5) & 0xF, 2u) << "square wrapping";
    EXPECT_EQ(w.Block(fbPlcSpaHdr), "");

    std::vector<uint8_t> labels;
    const std::vector<ArtRecord> records = Drawings(w.Block(fbDggInfo), &labels);
    EXPECT_EQ(labels, std::vector<uint8_t>{0});
    const ArtRecord &dgg = *OfType(records, 0xF006).at(0);
    // 16 fixed bytes and one id cluster of 8.
    EXPECT_EQ(dgg.data.size(), 24u);
    // One more than the number of clusters: the single cluster gives 2.
    EXPECT_EQ(U32At(dgg.data, 4), 2u) << "cidcl";
    EXPECT_EQ(U32At(dgg.data, 8), 2u) << "cspSaved";
    EXPECT_EQ(U32At(dgg.data, 12), 1u) << "cdgSaved";
    // The cluster belongs to drawing 1 and has three ids in use, 1024 to 1026.
    EXPECT_EQ(dgg.data.substr(16), Bytes({1, 0, 0, 0, 3, 0, 0, 0}));
    const ArtRecord &dg = *OfType(records, 0xF008).at(0);
    EXPECT_EQ(dg.verInstance >> 4, 1);
    // One less than the three shape records listed below.
    EXPECT_EQ(U32At(dg.data, 0), 2u) << "csp";
    EXPECT_EQ(U32At(dg.data, 4), 1026u) << "spidCur";
    std::vector<uint32_t> spids;
    for (const ArtRecord *fsp : OfType(records, 0xF00A))
        spids.push_back(U32At(fsp->data, 0));
    EXPECT_EQ(spids, (std::vector<uint32_t>{1024, 1026, 1025}));

    const auto bses = OfType(records, 0xF007);
    ASSERT_EQ(bses.size(), 1u);
    const std::string &fbse = bses[0]->data;
    EXPECT_EQ(bses[0]->verInstance, 6 << 4 | 2);
    // Only the fixed part: unlike an inline picture's BSE, this one does not contain its BLIP,
    // which stands in the WordDocument stream at the offset read below.
    EXPECT_EQ(fbse.size(), 36u);
    EXPECT_EQ(U32At(fbse, 20), Png().size() + 25);
    EXPECT_EQ(U32At(fbse, 24), 1u) << "cRef";
    const uint32_t delay = U32At(fbse, 28);
    // The + 1 makes this "at most the stream's size", so the BLIP may end exactly where the stream
    // does.
    ASSERT_LT(delay + 25 + Png().size(), w.main.size() + 1);
    EXPECT_EQ(U16At(w.main, delay + 2), 0xF01Eu);
    EXPECT_EQ(U32At(w.main, delay + 4), Png().size() + 17);
    EXPECT_EQ(w.main.substr(delay + 25, Png().size()), Png());

    const auto shapeProps = Properties(*OfType(records, 0xF00B).at(0));
    EXPECT_EQ(shapeProps.at(0x4104), 1u) << "the first BSE";
    EXPECT_EQ(shapeProps.at(0x0106), 2u);

    auto back = ReadBack();
    ASSERT_EQ(back->ShapeHandleCount(), 1);
    const TShape &shape = *back->Shape(1);
    EXPECT_EQ(shape.Props.WrapKind, kWrapSquare);
    EXPECT_EQ(shape.Props.Rect, (ShapeRect{100, 200, 1540, 920}));
    EXPECT_EQ(shape.Picture().ImageKind, gkPng);
    // The very bytes that went in, so the picture was not encoded anew on the way.
    EXPECT_EQ(shape.Picture().ReadSourceBytes(), Png());
}

TEST_F(DocWritePicturesTest, ShapesOfADrawingAreNumberedInOrderAndStackedByZOrder)
{
    // Spids follow the anchors; the drawing stacks by z-order, and the BSEs follow it.
    auto doc = Rtf(
        Body("a" + Floating({}, "\\shpwr2\\shpz5") + "b" +
             Floating(Sp("fLockAspectRatio", "0") + Sp("fBehindDocument", "1"), "\\shpwr3\\shpz1") +
             Floating({}, "\\shpwr3\\shpz3")));
    const DocWritten w = Save(*doc);
    const std::string anchors = w.Block(fbPlcSpaMom);
    // Three anchors need four CPs, 16 bytes, before their entries.
    ASSERT_EQ(anchors.size(), 16u + 3 * 26u);
    const auto fspa = [&](size_t i) { return anchors.substr(16 + 26 * i, 26); };
    EXPECT_EQ(U32At(fspa(0), 0), 1026u);
    EXPECT_EQ(U32At(fspa(1), 0), 1027u);
    EXPECT_EQ(U32At(fspa(2), 0), 1028u);
    // The shift binds tighter than the &, so this tests bit 14.
    EXPECT_FALSE(U16At(fspa(0), 20) & 1 << 14);
    EXPECT_TRUE(U16At(fspa(1), 20) & 1 << 14) << "behind the text";
    EXPECT_EQ((U16At(fspa(1), 20) >> 5) & 0xF, 3u);
    const std::vector<ArtRecord> records = Drawings(w.Block(fbDggInfo));
    const ArtRecord &dg = *OfType(records, 0xF008).at(0);
    EXPECT_EQ(U32At(dg.data, 0), 4u);
    // The highest id given out, not the id of the shape stacked last, which is 1026.
    EXPECT_EQ(U32At(dg.data, 4), 1028u);
    std::vector<uint32_t> spids;
    for (const ArtRecord *fsp : OfType(records, 0xF00A))
        spids.push_back(U32At(fsp->data, 0));
    // The z-orders 5, 1 and 3 belong to 1026, 1027 and 1028, so from the bottom up the pictures
    // are 1027, 1028, 1026, between the drawing's own two shapes.
    EXPECT_EQ(spids, (std::vector<uint32_t>{1024, 1027, 1028, 1026, 1025}));
    const struct
    {
        // The rows are in stacking order, so the second anchor comes first and pib runs 1, 2, 3.
        // In protection the bit 0x80 is the aspect ratio lock, cleared by the first row's
        // fLockAspectRatio of 0. In group2 the bit 0x20 means behind the text; 0x00600000 names it
        // in the upper half and leaves it off.
        uint32_t pib, protection, group2;
    } expected[] = {
        {1, 0x00E10000, 0x00200020}, // behind the text, the aspect ratio free
        {2, 0x00E10080, 0x00600000}, // in front of the text
        {3, 0x00E10080, 0x00200020}, // wrapped: the flag as the format's default
    };
    const auto tables = OfType(records, 0xF00B);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto props = Properties(*tables.at(i));
        EXPECT_EQ(props.at(0x4104), expected[i].pib);
        EXPECT_EQ(props.at(0x007F), expected[i].protection);
        EXPECT_EQ(props.at(0x03BF), expected[i].group2);
    }
    // The three pictures have identical bytes and still get a BSE each.
    EXPECT_EQ(OfType(records, 0xF007).size(), 3u);
}

TEST_F(DocWritePicturesTest, ACustomWrapPolygonIsWrittenClosedAndReadBack)
{
    auto doc = Rtf(
        Body("a" +
             Floating(Sp("pWrapPolygonVertices", "8;3;(0,0);(21600,0);(10800,21600)"), "\\shpwr4") +
             "b"));
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    // A copy of what the RTF reader made, with three points, to compare with the polygon that
    // comes back.
    const std::vector<WrapPoint> polygon = doc->Shape(1)->Props.WrapPolygon;
    ASSERT_EQ(polygon.size(), 3u);
    const DocWritten w = Save(*doc);
    const std::vector<ArtRecord> records = Drawings(w.Block(fbDggInfo));
    const ArtRecord &table = *OfType(records, 0xF00B).at(0);
    const auto props = Properties(table);
    ASSERT_TRUE(props.count(0x8383));
    // A header of 6 bytes and four points of 8: the three given and the first one repeated.
    EXPECT_EQ(props.at(0x8383), 6u + 4 * 8);
    // Complex data follows the fixed entries, so the polygon is taken from the end of the table;
    // this holds while no other complex property comes after it.
    const std::string complex = table.data.substr(table.data.size() - props.at(0x8383));
    EXPECT_EQ(U16At(complex, 0), 4u);
    EXPECT_EQ(U16At(complex, 4), 8u);
    EXPECT_EQ(complex.substr(6 + 3 * 8), complex.substr(6, 8)) << "closed";
    auto back = ReadBack();
    ASSERT_EQ(back->ShapeHandleCount(), 1);
    // Back to three points: the reader drops the closing one, so a polygon does not grow with each
    // save.
    EXPECT_EQ(back->Shape(1)->Props.WrapPolygon, polygon);
    EXPECT_EQ(back->Shape(1)->Props.WrapKind, 4);
}

TEST_F(DocWritePicturesTest, PicturesComeBackWithTheirBytesOrAsPng)
{
    auto doc = Rtf(ReadCorpusFile(std::string(QM_TEST_DATA_DIR) + "/pictures.rtf"));
    std::map<uint8_t, std::vector<AnsiString>> before;
    // Shape handles start at 1, and a handle may have no shape behind it.
    for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h)
        if (TShape *shape = doc->Shape(h))
            before[shape->Picture().ImageKind].push_back(shape->Picture().ReadSourceBytes());
    // Exactly one metafile and one SVG go in, which the "+ 2" below relies on.
    ASSERT_EQ(before[gkMetafile].size(), 1u);
    ASSERT_EQ(before[gkSvg].size(), 1u);
    // The returned bytes are not needed; the call is there so that ReadBack has a file to read.
    Save(*doc);
    auto back = ReadBack();
    std::map<uint8_t, std::vector<AnsiString>> after;
    for (ObjectHandle h = 1; h <= back->ShapeHandleCount(); ++h)
        if (TShape *shape = back->Shape(h))
            after[shape->Picture().ImageKind].push_back(shape->Picture().ReadSourceBytes());
    EXPECT_EQ(after[gkJpeg], before[gkJpeg]);
    ASSERT_EQ(after[gkPng].size(), before[gkPng].size() + 2) << "the metafile and the SVG as PNG";
    // The converted pictures may stand anywhere among the PNGs, so each original is searched for
    // instead of comparing the lists.
    for (const AnsiString &png : before[gkPng])
        EXPECT_NE(std::find(after[gkPng].begin(), after[gkPng].end(), png), after[gkPng].end());
    EXPECT_TRUE(after[gkMetafile].empty());
    EXPECT_TRUE(after[gkSvg].empty());
}

TEST_F(DocWritePicturesTest, APictureOfNoStoredKindIsLeftOutAndAskedAbout)
{
    auto doc = Rtf(Body("a" + Pict("pngblip", Png(), 1440, 720) + "b"));
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    EXPECT_FALSE(WouldLoseFormatting(*doc, nullptr, dfDoc));
    // Changed in the model after a first check that found nothing to lose, so the answer below is
    // due to this alone.
    doc->Shape(1)->Picture().ImageKind = gkNone;
    EXPECT_TRUE(WouldLoseFormatting(*doc, nullptr, dfDoc));
    const DocWritten w = Save(*doc);
    // The picture's character goes along with the picture, leaving no special character without a
    // record.
    EXPECT_EQ(w.main.substr(kDocTextStart, 3), "ab\r");
    EXPECT_FALSE(w.data);
    EXPECT_FALSE(FibFlags(w) & kHasPic);
}

// Anchors as the story walk places them: two in the main text, one in the header story
// (which follows 7 CPs of main text and 3 of footnotes) and one in a footnote.
TEST_F(DocWritePicturesTest, HeaderShapesFormTheirOwnDrawingAndNotesTakeThemInline)
{
    auto doc = Rtf(Body("a" + Floating() + Floating() + Floating() + Floating()));
    ASSERT_EQ(doc->ShapeHandleCount(), 4);
    TDocSavingOptions options;
    // The writer is driven by hand here, step by step, so the test has to provide the streams and
    // the story positions itself.
    TSaveContext context(*doc, options);
    TDocWriter writer(context, *doc);
    writer.Main = writer.Storage.CreateStream(u"WordDocument");
    writer.Table = writer.Storage.CreateStream(u"1Table");
    writer.Markers.StoryCpBase = 7 + 3; // the main text and the footnotes come first
    // The anchor's CP comes from where the text ends at that moment, so moving TextEnd stands in
    // for writing the text in between.
    const auto anchorAt = [&](int32_t cp, ObjectHandle shape, TStoryPart story) {
        writer.TextEnd = kDocTextStart + static_cast<uint32_t>(cp);
        return WriteShapeAnchor(writer, shape, story);
    };
    EXPECT_EQ(anchorAt(1, 1, spMain)->unit, 8);
    EXPECT_EQ(anchorAt(4, 2, spMain)->unit, 8);
    // The same kind of floating picture as the two before; the story alone makes it an inline one.
    const auto inNote = anchorAt(8, 3, spFootnotes);
    ASSERT_TRUE(inNote);
    EXPECT_EQ(inNote->unit, 1) << "written inline";
    EXPECT_TRUE(SprmOperand(inNote->sprms, kSprmCPicLocation));
    doc->Shape(4)->Layer = kShapeLayerHeaderFooter;
    EXPECT_EQ(anchorAt(12, 4, spHeadersFooters)->unit, 8);
    // 20 CPs of text in total, which become the closing CP of both anchor tables. The stream is
    // moved past the text as well, so that what is written next does not land on it.
    writer.TextEnd = kDocTextStart + 20;
    writer.Main->Seek(kDocTextStart + 20);
    WriteDrawings(writer);
    WriteShapeAnchorPlcfs(writer);

    const auto block = [&](TDocFibBlock b) {
        return writer.Table->Bytes().substr(U32At(writer.Fib, DocFibBlockOffset(b)),
                                            U32At(writer.Fib, DocFibBlockOffset(b) + 4));
    };
    const std::string header = block(fbPlcSpaHdr);
    ASSERT_EQ(header.size(), 8u + 26u);
    // CP 12 less the story base of 10.
    EXPECT_EQ(U32At(header, 0), 2u) << "counted from the header story's start";
    EXPECT_EQ(U32At(header, 4), 20u);
    // The header drawing numbers its shapes from 2048, in a cluster of its own, and has no second
    // shape of its own as the main one has with 1025. Its first picture therefore is 2049.
    EXPECT_EQ(U32At(header, 8), 2049u);
    const std::string main = block(fbPlcSpaMom);
    ASSERT_EQ(main.size(), 12u + 2 * 26u);
    EXPECT_EQ(U32At(main, 12), 1026u);
    EXPECT_EQ(U32At(main, 12 + 26), 1027u);

    std::vector<uint8_t> labels;
    const std::vector<ArtRecord> records = Drawings(block(fbDggInfo), &labels);
    EXPECT_EQ(labels, (std::vector<uint8_t>{0, 1}));
    const ArtRecord &dgg = *OfType(records, 0xF006).at(0);
    EXPECT_EQ(U32At(dgg.data, 4), 3u) << "cidcl";
    // Three for the main drawing, with its two pictures, and two for the header drawing.
    EXPECT_EQ(U32At(dgg.data, 8), 5u) << "cspSaved";
    EXPECT_EQ(U32At(dgg.data, 12), 2u) << "cdgSaved";
    // Drawing 2 has four ids in use, 1024 to 1027, and drawing 1 has two, 2048 and 2049.
    EXPECT_EQ(dgg.data.substr(16), Bytes({2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    const auto dgs = OfType(records, 0xF008);
    ASSERT_EQ(dgs.size(), 2u);
    // With a header drawing present the main one is number 2; alone it is number 1. The order of
    // storage stays main first, as the labels show.
    EXPECT_EQ(dgs[0]->verInstance >> 4, 2) << "the main drawing";
    EXPECT_EQ(dgs[1]->verInstance >> 4, 1) << "the header drawing";
    EXPECT_EQ(U32At(dgs[1]->data, 0), 2u);
    EXPECT_EQ(U32At(dgs[1]->data, 4), 2049u);
    std::vector<uint32_t> spids;
    for (const ArtRecord *fsp : OfType(records, 0xF00A))
        spids.push_back(U32At(fsp->data, 0));
    EXPECT_EQ(spids, (std::vector<uint32_t>{1024, 1026, 1027, 1025, 2048, 2049}));
    const auto tables = OfType(records, 0xF00B);
    EXPECT_EQ(Properties(*tables.back()).at(0x4104), 3u)
        << "the header picture's BSE follows the main ones";
    // Four pictures but three BSEs here, because the footnote's picture went inline and is not
    // part of the drawings.
    EXPECT_EQ(OfType(records, 0xF007).size(), 3u);
}

// Level 0 names the list picture 0, while level 1 has a bullet character and no picture, so the
// two levels can be compared.
std::string BulletList(const std::string &items)
{
    return "{\\rtf1{\\*\\listpicture" + Pict("pngblip", Png(), 90, 90) +
           "}{\\*\\listtable{\\list{\\listlevel\\levelnfc23\\levelpicture0{\\leveltext "
           "\\'01\\u8226 ?;}"
           "{\\levelnumbers;}}{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 "
           "?;}{\\levelnumbers;}}\\listid5}}"
           "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}" +
           items + "}";
}

TEST_F(DocWritePicturesTest, PictureBulletsAreNumberedInTheLevelsAndTheirCharactersHidden)
{
    auto doc = Rtf(BulletList("\\ls1 item\\par\\ls1\\ilvl1 sub\\par"));
    const ObjectHandle list = doc->ParagraphAt(0)->Attrs().List;
    ASSERT_NE(list, kNoHandle);
    const ObjectHandle bullet = doc->List(list)->Levels[0].PictureBullet;
    ASSERT_NE(doc->Shape(bullet), nullptr);
    // The bullet's picture standing in the text, as the private bookmark carries it.
    doc->ParagraphAt(1)->AppendCode(icObject, bullet);
    const DocWritten w = Save(*doc);
    const std::string lists = w.Block(DocFibPairOffset(73));
    // Codes are little-endian: these bytes are the SPRM 0x6887 with an operand of 4 bytes, and
    // 0x88, 0x48 after it is 0x4888 with one of 2 bytes.
    const size_t first = lists.find(Bytes({0x87, 0x68}));
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(lists.substr(first + 2, 4), Bytes({0, 0, 0, 0})) << "index 0";
    EXPECT_EQ(lists.substr(first + 6, 4), Bytes({0x88, 0x48, 1, 0})) << "flag 1";
    // The second level carries both SPRMs too; only the flag tells that it has no picture.
    // Starting at first + 1 keeps the search from finding the first match again.
    const size_t second = lists.find(Bytes({0x87, 0x68}), first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(lists.substr(second + 6, 4), Bytes({0x88, 0x48, 0, 0})) << "no picture";
    const std::string chpx = ChpxOf(w, '\x01');
    // Hidden, unlike an ordinary inline picture, yet still with a picture location, so the record
    // can be found.
    EXPECT_EQ(SprmOperand(chpx, kSprmCFVanish), std::string("\x01"));
    EXPECT_TRUE(SprmOperand(chpx, kSprmCPicLocation));
}

} // namespace
