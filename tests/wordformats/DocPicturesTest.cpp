/*
 * Builds DOC files around one picture or text box and checks what the loaded document makes of it.
 * An inline picture is reached from a special character through a header in the data stream; a
 * floating one goes from an anchor record to a shape id, and from that shape's properties to an
 * entry of the BLIP store. Most tests are tables of cases that run through the same load and
 * differ in one part of the file. `Floating` and `TextBoxFile` assemble the linked tables, whose
 * character positions and ids must agree. Broken links are expected to cost the picture, not the
 * text around it.
 */
#include "tests/wordformats/DocDrawingFiles.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"

#include <gtest/gtest.h>

namespace {

using DocPicturesTest = DocDrawingTest;

// Handles count from 1. Null also stands for two or more shapes, so a picture that was read twice
// fails the caller's assertion as well.
const TShape *OnlyShape(const TDoc &doc)
{
    return doc.ShapeHandleCount() == 1 ? doc.Shape(1) : nullptr;
}

TEST_F(DocPicturesTest, InlinePicturesComeFromTheirPictureHeaders)
{
    const std::string png = SmallPng();
    // Neither this nor the WMF text is a real metafile. The reader is expected to hand the bytes
    // on without parsing them, and the long run of one letter gives the compressed case something
    // to shrink.
    const std::string emf = "EMF bytes " + std::string(200, 'e');
    const std::string wmf = "WMF bytes";
    // Shape type 75 is a picture frame. The container stands before the BLIP in the first case, so
    // the reader has to step over it to find the image.
    const std::string shapeProps = ShapeContainer(Fsp(75, 1025) + Opt({{127, 0x80}, {385, 0xFF}}));
    // In `Picf` the first number is the mapping mode, which decides how the rest is read: 100 is
    // followed by drawing records, 8 by raw metafile bytes, and 98 marks a linked picture. Then
    // come width and height in twips and the two scales in tenths of a percent.
    const struct
    {
        const char *what;
        std::string data;
        std::string more; // further SPRMs of the character
        uint8_t kind;     // gkNone: no shape
        std::string bytes;
        // Left empty where the paragraph's dump is not compared.
        std::string par;
    } cases[] = {
        {"a PNG in the shape records becomes code 27 of kind 1",
         Picf(100, 1440, 720, 500, 1000, shapeProps + Bse(Blip(kPng, png))),
         {},
         gkPng,
         png,
         "{size=20}a{object 1}b{par}"},
        {"a compressed EMF is inflated",
         Picf(100, 1440, 720, 1000, 1000, Bse(Blip(kEmf, MetafileData(emf, true)))),
         {},
         gkMetafile,
         emf,
         ""},
        {"a stored EMF is taken as it is",
         Picf(100, 1440, 720, 1000, 1000, Bse(Blip(kEmf, MetafileData(emf, false)))),
         {},
         gkMetafile,
         emf,
         ""},
        {"a Windows metafile mapping mode takes the bytes after the header",
         Picf(8, 1440, 720, 1000, 1000, wmf),
         {},
         gkMetafile,
         wmf,
         ""},
        {"an embedded object gives nothing",
         Picf(100, 1440, 720, 1000, 1000, Bse(Blip(kPng, png))),
         Ole(),
         gkNone,
         {},
         "{size=20}ab{par}"},
        {"a linked picture is not read",
         Picf(98, 1440, 720, 1000, 1000, Bse(Blip(kPng, png))),
         {},
         gkNone,
         {},
         ""},
        {"an unknown BLIP type gives nothing",
         Picf(100, 1440, 720, 1000, 1000, Bse(Rec(0x6E0, 0xF029, std::string(40, 'x')))),
         {},
         gkNone,
         {},
         ""},
        {"a PICF longer than the data stream gives nothing",
         Picf(100, 1440, 720, 1000, 1000, Bse(Blip(kPng, png))).substr(0, 80),
         {},
         gkNone,
         {},
         "{size=20}ab{par}"},
    };
    for (const auto &c : cases) {
        // The literal is split after `\x01` because a hex escape takes every hex digit that
        // follows, and "b" is one. The special character is at position 1, and its SPRM points to
        // offset 0 of the data stream, where the header begins.
        DocFileSpec spec = WithSpecial("a\x01"
                                       "b\r",
                                       1, PictureAt(0) + c.more);
        spec.data = c.data;
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        if (!c.par.empty())
            EXPECT_EQ(FirstPar(*doc), c.par) << c.what;
        const TShape *shape = OnlyShape(*doc);
        if (c.kind == gkNone) {
            // The handle count is checked rather than the null from `OnlyShape`, which could also
            // mean several shapes.
            EXPECT_EQ(doc->ShapeHandleCount(), 0) << c.what;
            continue;
        }
        ASSERT_TRUE(shape) << c.what;
        EXPECT_EQ(shape->Picture().ImageKind, c.kind) << c.what;
        EXPECT_EQ(shape->Picture().ReadSourceBytes(), c.bytes) << c.what;
        // The natural width is the header's before scaling: the first case is scaled to 50 % and
        // still expects 1440.
        EXPECT_EQ(shape->Props.NaturalWidth, 1440) << c.what;
        EXPECT_EQ(shape->Props.WrapKind, kWrapInline) << c.what;
    }
}

TEST_F(DocPicturesTest, InlineScalesPropertiesAndFitComeFromTheHeader)
{
    DocFileSpec spec = WithSpecial("a\x01"
                                   "b\r",
                                   1, PictureAt(0));
    // The scales are 50 % and 2000 %, and the final 1 asks for the fit to the text width. Property
    // 260 names BLIP 7, which does not exist here; the picture must come from the BSE that follows
    // the shape container.
    spec.data = Picf(100, 1440, 720, 500, 20000,
                     ShapeContainer(Fsp(75, 1025) + Opt({{127, 0x80}, {385, 0xFF}, {260, 7}})) +
                         Bse(Blip(kPng, SmallPng())),
                     1);
    auto doc = Load(spec);
    const TShape *shape = OnlyShape(*doc);
    ASSERT_TRUE(shape);
    // 500 tenths of a percent.
    EXPECT_EQ(shape->Props.ScaleX, 50);
    EXPECT_EQ(shape->Props.ScaleY, 1000); // 2000 % is kept at the largest scale
    EXPECT_TRUE(shape->Props.FitToTextWidth);
    EXPECT_EQ(shape->Props.GetProp(kSpLockAspectRatio), 1);
    EXPECT_EQ(shape->Props.GetProp(kSpFillColor), 0xFF);
    // The picture is held by the shape itself, so the file's BLIP number must not survive as a
    // property.
    EXPECT_FALSE(shape->Props.HasProp(kSpPib));
}

// A floating object: the anchor at CP 1 names shape 1025 of the drawing group.
DocFileSpec Floating(const std::string &text, uint16_t flags, const std::string &shapes,
                     const std::vector<std::string> &bses)
{
    // The text must hold a U+0008. Its position becomes the anchor's CP: 1 for "a", U+0008, "b",
    // but 9 in the case with the SHAPE field.
    const auto anchor = static_cast<int32_t>(text.find('\x08'));
    DocFileSpec spec = DocDrawingTest::WithSpecial(text, static_cast<uint32_t>(anchor));
    // The anchor table has to stay the first block, because the test of hostile records replaces
    // `blocks[0]`. A PLC has one position more than it has records, hence two positions for one
    // anchor. The rectangle is 1540 - 100 = 1440 wide and 920 - 200 = 720 high.
    spec.blocks = {
        DocDrawingTest::Block97(
            DocDrawingTest::kFcPlcSpaMom,
            DocDrawingTest::Plc({anchor, anchor + 1},
                                {DocDrawingTest::Fspa(1025, 100, 200, 1540, 920, flags)})),
        DocDrawingTest::Block97(DocDrawingTest::kFcDggInfo,
                                DocDrawingTest::DrawingGroup(bses, shapes))};
    return spec;
}

TEST_F(DocPicturesTest, FloatingPicturesComeFromTheDrawingGroup)
{
    using T = DocDrawingTest;
    const std::string png = SmallPng();
    // The bit 0x4000 marks the value of property 260 as a BLIP number, counted from 1 in the
    // store. Property 912 is the horizontal reference of the position.
    const std::string picture =
        T::ShapeContainer(T::Fsp(75, 1025) + T::Opt({{0x4000 | 260, 1}, {912, 2}}));
    // The wrap code starts at bit 5 of the anchor's flags; the bits below it stay 0.
    constexpr uint16_t kWr2 = 2 << 5, kWr0 = 0;
    // The cases follow the chain from anchor to shape to BLIP and break it at one link each: a
    // shape of the wrong type, a BLIP number 3 in a store of one, and a shape id 77 that the
    // anchor does not name.
    const struct
    {
        const char *what;
        std::string text;
        uint16_t flags;
        std::string shapes;
        std::vector<std::string> bses;
        int32_t wrap; // -1: no shape
        // The shape's own 912 outranks the anchor's bx, 0 in every case.
        int32_t posRelH;
        std::string par;
    } cases[] = {
        {"wrap 2 gives a kind-7 field",
         "a\x08"
         "b\r",
         kWr2,
         picture,
         {T::Bse(T::Blip(kPng, png))},
         2,
         2,
         "{size=20}a{field 1}{fieldend 1}b{par}"},
        {"wrap 0 is inline",
         "a\x08"
         "b\r",
         kWr0,
         picture,
         {T::Bse(T::Blip(kPng, png))},
         0,
         2,
         "{size=20}a{object 1}b{par}"},
        {"inside a SHAPE field it is inline",
         "\x13 SHAPE \x14\x08\x15\r",
         kWr2,
         picture,
         {T::Bse(T::Blip(kPng, png))},
         0,
         2,
         ""},
        {"an id of the wrong shape type falls back to the id less 1024",
         "a\x08"
         "b\r",
         kWr2,
         T::ShapeContainer(T::Fsp(1, 1025) + T::Opt({{0x4000 | 260, 2}})) +
             T::ShapeContainer(T::Fsp(75, 1) + T::Opt({{0x4000 | 260, 1}})),
         {T::Bse(T::Blip(kPng, png)), T::Bse(T::Blip(kJpeg, "jpeg"))},
         2,
         0,
         ""},
        {"a BLIP id past the store gives nothing",
         "a\x08"
         "b\r",
         kWr2,
         T::ShapeContainer(T::Fsp(75, 1025) + T::Opt({{0x4000 | 260, 3}})),
         {T::Bse(T::Blip(kPng, png))},
         -1,
         0,
         "{size=20}ab{par}"},
        {"no anchor at the character gives nothing",
         "a\x08"
         "b\r",
         kWr2,
         T::ShapeContainer(T::Fsp(75, 77) + T::Opt({{0x4000 | 260, 1}})),
         {T::Bse(T::Blip(kPng, png))},
         -1,
         0,
         ""},
    };
    for (const auto &c : cases) {
        bool ok = false;
        auto doc = Load(Floating(c.text, c.flags, c.shapes, c.bses), &ok);
        ASSERT_TRUE(ok) << c.what;
        if (!c.par.empty())
            EXPECT_EQ(FirstPar(*doc), c.par) << c.what;
        const TShape *shape = OnlyShape(*doc);
        if (c.wrap < 0) {
            EXPECT_EQ(doc->ShapeHandleCount(), 0) << c.what;
            continue;
        }
        // The shape is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(shape) << c.what;
        // This also proves the fallback case: shape 1025 is no picture and points to the JPEG,
        // while shape 1025 - 1024 = 1 points to the PNG.
        EXPECT_EQ(shape->Picture().ImageKind, gkPng) << c.what;
        EXPECT_EQ(shape->Props.WrapKind, c.wrap) << c.what;
        EXPECT_EQ(shape->Props.NaturalWidth, 1440) << c.what;
        EXPECT_EQ(shape->Props.ScaleX, 100) << c.what;
        // An inline picture flows with the text, so the anchor's rectangle and reference are
        // compared only for floating ones.
        if (c.wrap != 0) {
            EXPECT_EQ(shape->Props.Rect, (ShapeRect{100, 200, 1540, 920})) << c.what;
            EXPECT_EQ(shape->Props.GetProp(kSpPosRelH), c.posRelH) << c.what;
        }
    }
}

// sprmCPicScale (a count byte, then the horizontal and vertical scale in tenths of a
// percent) in the modifier of the picture's piece, or of the piece before it. The inline
// picture's header says 20 % by 30 %, a floating picture is at 100 %.
TEST_F(DocPicturesTest, APieceModifierScalesThePicturesOfItsPiece)
{
    using T = DocDrawingTest;
    const auto picScale = [](uint16_t x, uint16_t y) { return T::Var(0xCE01, Le16(x) + Le16(y)); };
    const struct
    {
        const char *what;
        bool floating;
        std::string modifier;
        // Tells a modifier that is bound to its piece from one that leaks into the text after it.
        bool ownPiece; // the picture stands in the modified piece, else in the one after
        int32_t scaleX, scaleY;
    } cases[] = {
        {"both scales replace the header's", false, picScale(500, 2500), true, 50, 250},
        {"a scale of 0 keeps the header's for that axis", false, picScale(0, 1500), true, 20, 150},
        {"among other SPRMs of the modifier", false, Sprm(0x0835, Byte(1)) + picScale(1200, 800),
         true, 120, 80},
        {"the next piece has no modifier and keeps the header's", false, picScale(500, 500), false,
         20, 30},
        {"a floating picture takes it instead of 100 %", true, picScale(500, 2500), true, 50, 250},
    };
    for (const auto &c : cases) {
        const std::string text = c.floating ? "a\x08"
                                              "b\r"
                                            : "a\x01"
                                              "b\r";
        DocFileSpec spec =
            c.floating ? Floating(text, 2 << 5,
                                  T::ShapeContainer(T::Fsp(75, 1025) + T::Opt({{0x4000 | 260, 1}})),
                                  {T::Bse(T::Blip(kPng, T::SmallPng()))})
                       : T::WithSpecial(text, 1, T::PictureAt(0));
        // The header is written for the floating case too, but that text has no U+0001 to lead to
        // it, so its 20 % and 30 % must not show up there.
        spec.data = T::Picf(100, 1440, 720, 200, 300, T::Bse(T::Blip(kPng, T::SmallPng())));
        spec.modifiers = {c.modifier};
        // A `prm` with bit 0 set holds the modifier's index in the bits above, so 1 names modifier
        // 0, and 0 means none. In the other branch the text is cut at CP 1: "a" gets the modifier
        // and the picture starts the unmodified piece.
        if (c.ownPiece)
            spec.pieces.front().prm = 1;
        else
            spec.pieces = {{text.substr(0, 1), false, 1, {}}, {text.substr(1), false, 0, {}}};
        auto doc = Load(spec);
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape) << c.what;
        EXPECT_EQ(shape->Props.ScaleX, c.scaleX) << c.what;
        EXPECT_EQ(shape->Props.ScaleY, c.scaleY) << c.what;
    }
}

// A BLIP's length field may count its leading fields along with the image or the image alone. Both
// forms have to give the same bytes, with nothing cut off or left in front.
TEST_F(DocPicturesTest, BlipBytesDoNotDependOnTheLengthFieldKind)
{
    using T = DocDrawingTest;
    const std::string png = SmallPng();
    const std::string shapes = T::ShapeContainer(T::Fsp(75, 1025) + T::Opt({{0x4000 | 260, 1}}));
    // A header of 40 bytes (4 + 4 + 4 + 2 + 2 + 24) for 2 x 2 pixels at 24 bits. A row takes 6
    // bytes and is padded to 8, so the two rows need the 16 bytes at the end.
    const std::string dib = Le32(40) + Le32(2) + Le32(2) + Le16(1) + Le16(24) +
                            std::string(24, '\0') + std::string(16, '\x40');
    const struct
    {
        const char *what;
        std::string bse;
        uint8_t kind;
        std::string bytes; // empty: compared with the PNG codec's output of the DIB
    } cases[] = {
        {"the published length", T::Bse(T::Blip(kPng, png)), gkPng, png},
        {"a data-only length", T::Bse(T::Blip(kPng, png, true)), gkPng, png},
        {"a JPEG", T::Bse(T::Blip(kJpeg, "jpeg bytes")), gkJpeg, "jpeg bytes"},
        {"a DIB becomes a PNG", T::Bse(T::Blip(kDib, dib)), gkPng, ""},
    };
    for (const auto &c : cases) {
        auto doc = Load(Floating("a\x08"
                                 "b\r",
                                 2 << 5, shapes, {c.bse}));
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape) << c.what;
        EXPECT_EQ(shape->Picture().ImageKind, c.kind) << c.what;
        // A DIB is encoded anew, so only the PNG signature is checked. Its letters are at bytes 1
        // to 3, after the leading 0x89.
        if (!c.bytes.empty())
            EXPECT_EQ(shape->Picture().ReadSourceBytes(), c.bytes) << c.what;
        else
            EXPECT_EQ(shape->Picture().ReadSourceBytes().substr(1, 3), "PNG") << c.what;
    }
}

TEST_F(DocPicturesTest, DelayedBlipsAreReadFromTheDocumentStream)
{
    using T = DocDrawingTest;
    const std::string png = SmallPng();
    // The record is kept apart because it goes into the file as bytes of the document stream,
    // while the store's entry gives only its place.
    const std::string blip = T::Blip(kPng, png);
    const std::string text = "a\x08"
                             "b\r";
    // The BLIP follows the text in the document stream.
    const uint32_t at = kDocTextStart + static_cast<uint32_t>(text.size());
    DocFileSpec spec =
        Floating(text, 2 << 5, T::ShapeContainer(T::Fsp(75, 1025) + T::Opt({{0x4000 | 260, 1}})),
                 {T::Bse(blip, at)});
    // An 8-bit piece puts the bytes into the stream unchanged; as Unicode they would be widened.
    spec.pieces.push_back({blip, false, 0, {}});
    // Without this limit the BLIP's bytes would be read as main text. Only the first 4 characters
    // belong to it.
    spec.ccpText = static_cast<int32_t>(text.size());
    auto doc = Load(spec);
    const TShape *shape = OnlyShape(*doc);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Picture().ReadSourceBytes(), png);
}

// The text of a box is a story of its own behind the main text. These tests check that its
// paragraphs move into the main text at the anchor, and what they keep of the box.
class DocTextBoxTest : public DocDrawingTest
{
protected:
    // A main text with a text box anchored in it; the box holds two paragraphs and has the
    // given shape properties besides its text id.
    static DocFileSpec TextBoxFile(const std::vector<std::pair<uint16_t, uint32_t>> &boxProperties);
};

// One run of text holds both stories: 13 characters of main text with the anchor at 6, then 18 of
// the box. The anchor leads to shape 1025, whose text id leads to an entry of the text box table.
DocFileSpec
DocTextBoxTest::TextBoxFile(const std::vector<std::pair<uint16_t, uint32_t>> &boxProperties)
{
    using T = DocDrawingTest;
    const std::string main = "Before\x08"
                             "after\r";
    const std::string boxes = "Box one\rLine two\r\r";
    const auto anchor = static_cast<int32_t>(main.find('\x08'));
    DocFileSpec spec = T::OnePiece(main + boxes);
    spec.ccpText = static_cast<int32_t>(main.size());
    // The FIB field at 0x64 is the length of the text box story. Together with `ccpText` it tells
    // the reader where that story begins and ends.
    spec.fibValues = {{0x64, static_cast<uint32_t>(boxes.size())}};
    spec.charRuns = T::CharRuns(static_cast<uint32_t>((main + boxes).size()),
                                {{static_cast<uint32_t>(anchor), T::Special()}});
    // A row of the box's table is read as a paragraph.
    spec.parRuns = {{0, static_cast<uint32_t>(main.size()), {}},
                    {static_cast<uint32_t>(main.size()),
                     static_cast<uint32_t>((main + boxes).size()), Sprm(0x2416, Byte(1))}};
    auto properties = boxProperties;
    // The high half of property 128 is the number of the box, counted from 1. It goes in front so
    // that the ids stay in ascending order, before 385 and 447 of the fill.
    properties.insert(properties.begin(), {128, 1 << 16});
    const std::string box = T::ShapeContainer(T::Fsp(202, 1025) + T::Opt(properties));
    // The positions of the text box table count from the start of its story: 0 to 17 are "Box one"
    // and "Line two" with their marks, 17 to 18 the closing mark. Three positions bound two
    // records of 22 bytes.
    spec.blocks = {T::Block97(T::kFcPlcSpaMom, T::Plc({anchor, anchor + 1},
                                                      {T::Fspa(1025, 0, 0, 1440, 1440, 2 << 5)})),
                   T::Block97(T::kFcDggInfo, T::DrawingGroup({}, box)),
                   T::Block97(T::kFcPlcftxbxTxt,
                              T::Plc({0, 17, 18}, {std::string(22, '\0'), std::string(22, '\0')}))};
    return spec;
}

TEST_F(DocTextBoxTest, ParagraphsStandAtTheirAnchor)
{
    bool ok = false;
    auto doc = Load(TextBoxFile({}), &ok);
    ASSERT_TRUE(ok);
    const std::string dump = DumpDocumentModel(*doc);
    // Two paragraphs of main text and two of the box make three, not four, because the box's first
    // paragraph joins the words before the anchor.
    EXPECT_EQ(doc->MainCount(), 3) << dump;
    EXPECT_NE(dump.find("{size=20}BeforeBox one{par}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Line two{par}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("after{par}"), std::string::npos) << dump;
    // The box's paragraphs carry the table SPRM, but outside their box they must not form a table.
    EXPECT_EQ(dump.find("intable=1"), std::string::npos) << dump;
    // The box itself leaves no shape behind, or its text would appear twice.
    EXPECT_EQ(doc->ShapeHandleCount(), 0);
}

// White words on a black box must stay readable once the box's text is in the flow.
TEST_F(DocTextBoxTest, AColouredBoxShadesItsParagraphs)
{
    constexpr uint16_t kFillColor = 385, kFillBooleans = 447;
    // In property 447 the high half says which flags are given and the low half holds their
    // values, 16 bits apart: bit 20 goes with bit 4. Only bit 20 set therefore means explicitly
    // not filled.
    constexpr uint32_t kFilledGiven = 1u << 20, kFilled = 1u << 4;
    // Colours are stored with red in the lowest byte, so 0x000080 is dark red. A colour alone
    // counts as a fill, white is left as automatic, and a high byte of 0x08 makes the value an
    // index into a scheme instead of a colour.
    const struct
    {
        const char *what;
        std::vector<std::pair<uint16_t, uint32_t>> properties;
        int32_t shading;
    } cases[] = {
        {"no fill given", {}, kAutoColor},
        {"a black fill", {{kFillColor, 0x000000}}, 0x000000},
        {"a filled dark red box",
         {{kFillColor, 0x000080}, {kFillBooleans, kFilledGiven | kFilled}},
         0x000080},
        {"white, the usual fill", {{kFillColor, 0xFFFFFF}}, kAutoColor},
        {"a box not filled", {{kFillColor, 0x000000}, {kFillBooleans, kFilledGiven}}, kAutoColor},
        {"a scheme colour", {{kFillColor, 0x08000001}}, kAutoColor},
    };
    for (const auto &c : cases) {
        bool ok = false;
        auto doc = Load(TextBoxFile(c.properties), &ok);
        ASSERT_TRUE(ok) << c.what;
        // The paragraphs are indexed below, so their number has to be certain first.
        ASSERT_EQ(doc->MainCount(), 3) << c.what;
        // This paragraph starts with "Before" from the main text, yet takes the box's shading
        // because the box's first words are in it.
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Shading, c.shading) << c.what;
        EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Shading, c.shading) << c.what;
        EXPECT_EQ(doc->ParagraphAt(2)->Attrs().Shading, kAutoColor) << c.what << ": after the box";
    }
}

// Sizes, counts, ids and nesting depth that the file only claims must not decide how much is read,
// allocated or recursed into. The load has to succeed and keep the text.
TEST_F(DocPicturesTest, HostileDrawingRecordsDegradeQuietly)
{
    using T = DocDrawingTest;
    const std::string png = SmallPng();
    const std::string ref = T::Opt({{0x4000 | 260, 1}});
    std::string nested = T::ShapeContainer(T::Fsp(75, 1025) + ref);
    // Wraps the valid shape in one more container per turn. With a header of 8 bytes each this
    // adds only some 40 KB, but a reader that recurses without limit would need 5,000 frames.
    for (int i = 0; i < 5000; ++i)
        nested = T::Container(0xF003, nested);
    // At 3 bytes a pixel this header announces 30 GB, and no pixel follows it.
    const std::string hugeDib =
        Le32(40) + Le32(100000) + Le32(100000) + Le16(1) + Le16(24) + std::string(24, '\0');
    const struct
    {
        const char *what;
        std::string shapes;
        std::vector<std::string> bses;
        // The id that the anchor asks for. It varies so that 0xFFFFFFFF can be tried on both
        // sides.
        uint32_t spid;
    } cases[] = {
        {"a container longer than its parent",
         T::Rec(0, 0xF004, T::Fsp(75, 1025) + ref, 0xF, 0x7FFFFFFF),
         {T::Bse(T::Blip(kPng, png))},
         1025},
        {"containers nested 5,000 deep", nested, {T::Bse(T::Blip(kPng, png))}, 1025},
        {"a compressed metafile claiming 4 GiB",
         T::ShapeContainer(T::Fsp(75, 1025) + ref),
         {T::Bse(T::Blip(kEmf, T::MetafileData(std::string(100, 'm'), true, 0xFFFFFFFF)))},
         1025},
        {"a DIB of 100,000 x 100,000 pixels",
         T::ShapeContainer(T::Fsp(75, 1025) + ref),
         {T::Bse(T::Blip(kDib, hugeDib))},
         1025},
        {"a delayed BLIP past the document stream",
         T::ShapeContainer(T::Fsp(75, 1025) + ref),
         {T::Bse(T::Blip(kPng, png), 0x7FFFFFF0, 0x100000)},
         1025},
        {"a BSE size past its record",
         T::ShapeContainer(T::Fsp(75, 1025) + ref),
         {T::Bse(T::Blip(kPng, png), 0, 0xFFFFFFF0)},
         1025},
        {"a shape id that never matches",
         T::ShapeContainer(T::Fsp(1, 0xFFFFFFFF) + ref),
         {T::Bse(T::Blip(kPng, png))},
         0xFFFFFFFF},
        {"a property count past the table",
         T::ShapeContainer(T::Fsp(75, 1025) + T::Rec(0xFFF, 0xF00B, Le16(0x4104) + Le32(1), 3)),
         {T::Bse(T::Blip(kPng, png))},
         1025},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = Floating("a\x08"
                                    "b\r",
                                    2 << 5, c.shapes, c.bses);
        // Replaces the anchor table that `Floating` wrote with one for the case's id. Positions 1
        // and 2 enclose the U+0008 after "a".
        spec.blocks[0].bytes = T::Plc({1, 2}, {T::Fspa(c.spid, 0, 0, 1440, 1440, 2 << 5)});
        bool ok = false;
        auto doc = Load(spec, &ok);
        EXPECT_TRUE(ok) << c.what;
        ASSERT_TRUE(doc) << c.what;
        // Only the text after the anchor is required. Whether a picture was salvaged is left open,
        // so the reader may recover what it can.
        EXPECT_NE(FirstPar(*doc).find("b{par}"), std::string::npos) << c.what;
    }
}

} // namespace
