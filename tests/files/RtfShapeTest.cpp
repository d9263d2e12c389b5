// Shapes in RTF: which {\shp} groups become floating pictures and how they are anchored,
// what the normalisation after loading makes of them, hostile shape groups, and the
// {\shp} groups the writer makes, read back and written again to the same bytes.
#include "LoadTestSupport.h"

#include "document/TPar.h"
#include "document/fields/TField.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/shapes/TShape.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/ShapeDump.h"
#include "files/ShapeNormalization.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/support/HexText.h"

#include <fstream>
#include <set>

namespace {

// Builds small RTF documents as strings, loads them through the fixture and compares the resulting
// shapes with expected values. The string helpers nest: the PNG hex goes into a picture group,
// that into a property, and the properties into a shape group. Loaded shapes are checked either as
// dump lines or through their properties. Save and ExpectStableWrite then send a document back
// through the RTF writer, which the fixture registers before each test and takes out again after
// it.
const std::string &PngHex()
{
    // The lambda encodes the picture on the first call only, so every group made here carries the
    // same bytes.
    static const std::string hex = [] {
        // 4 by 2 pixels has the same 2:1 ratio as the 1440 by 720 goal size in Pict().
        TBitmap bitmap(4, 2, TPixelFormat::Bits24);
        return HexText(TPNGImage(bitmap).SaveToBytes());
    }();
    return hex;
}

std::string Pict()
{
    // The space after \pichgoal720 ends the control word. Without it the leading hex digits of the
    // PNG, 89, would be read as part of the number.
    return "{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " + PngHex() + "}";
}

std::string Sp(const std::string &name, const std::string &value)
{
    // The value goes in unescaped, so it may itself be a group, as the picture is in the pib
    // property.
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

// A shape group with the words and properties given, and a picture unless told not to.
std::string Shp(const std::string &words, const std::string &props = Sp("shapeType", "75"),
                bool picture = true)
{
    // The words follow \shpinst directly, so they must start with a backslash or be empty. The
    // text in \shprslt is there to be skipped: a case whose text came out with "ignored" in it
    // would fail.
    return "{\\shp{\\*\\shpinst" + words + props + (picture ? Sp("pib", Pict()) : "") +
           "}{\\shprslt ignored}}";
}

class RtfShapeTest : public LoadTest
{
protected:
    RtfShapeTest() { RegisterRtfWriter(); }
    // The writer table outlives the fixture, so the entry is cleared for the tests that run
    // afterwards.
    ~RtfShapeTest() override { RegisterWriter(weRtf, nullptr); }

    // The floating part of each shape's dump line, from " rect=" up to the properties;
    // "inline" for an inline shape.
    static std::vector<std::string> Floating(const TDoc &doc)
    {
        AnsiString out;
        DumpShapes(doc, out);
        std::vector<std::string> shapes;
        for (size_t at = 0; at < out.size();) {
            // Relies on each dump line ending in a newline, since the next start is taken from its
            // position.
            const size_t end = out.find('\n', at);
            const std::string line = out.substr(at, end - at);
            const size_t rect = line.find(" rect=");
            // The + 1 skips the space before "rect=", and the - 1 takes that same space off the
            // length, so the piece stops just before " props=".
            shapes.push_back(rect == std::string::npos
                                 ? "inline"
                                 : line.substr(rect + 1, line.find(" props=") - rect - 1));
            at = end + 1;
        }
        return shapes;
    }

    // Native pictures, so that their bytes come back as they were; without the info group,
    // whose times are the clock's.
    static std::string Save(TDoc &doc)
    {
        // The flag stays set on the caller's document after the save.
        doc.SetStateFlag(sfInternalDocument, true);
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = MainTextRange(doc);
        options.Flags = SaveFlagCopy;
        EXPECT_TRUE(SaveDocument(doc, options));
        std::string rtf(reinterpret_cast<const char *>(target.Data()), size_t(target.Size()));
        // The group ends where its last inner group and the group itself close together. With the
        // group at 10 and "}}" at 50, 50 + 2 - 10 = 42 characters go, both braces included.
        const size_t info = rtf.find("{\\info");
        if (info != std::string::npos)
            rtf.erase(info, rtf.find("}}", info) + 2 - info);
        return rtf;
    }
    // RTF to RTF twice: the second write gives the bytes of the first.
    void ExpectStableWrite(TDoc &doc)
    {
        // The caller's document may come from RTF worded differently from the writer's, so the
        // comparison starts with a document that was itself read from written RTF.
        const auto once = LoadMemory(Save(doc));
        const std::string first = Save(*once);
        const auto twice = LoadMemory(first);
        // A different count ends this helper before the loop uses handles that may not exist. The
        // calling test still goes on.
        ASSERT_EQ(twice->ShapeHandleCount(), doc.ShapeHandleCount());
        for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
            // Properties and picture bytes are compared with the caller's document, not with the
            // first copy, so a loss in either of the two rounds shows.
            EXPECT_EQ(twice->Shape(h)->Props, doc.Shape(h)->Props) << h;
            EXPECT_EQ(twice->Shape(h)->Picture().ReadSourceBytes(),
                      doc.Shape(h)->Picture().ReadSourceBytes());
        }
        EXPECT_EQ(Save(*twice), first);
    }

    // Must stay declared before installedEditing_, which refers to it: members are built in this
    // order and destroyed in reverse.
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
};

TEST_F(RtfShapeTest, ShapeGroupsGiveFloatingPicturesAnchoredByAField)
{
    // 1540 - 100 = 1440 wide and 920 - 200 = 720 high, the goal size of the picture.
    const std::string rect = "\\shpleft100\\shptop200\\shpright1540\\shpbottom920";
    const struct
    {
        const char *name;
        std::string body;
        // One entry per shape, and empty when the group must leave no shape. In the first case
        // \shpz4 becomes z=0, because a lone shape is numbered from 0.
        std::vector<std::string> shapes;
        // Left empty where the text is not checked, as in the SHAPE field case.
        std::string text;
    } cases[] = {
        {"a square picture frame",
         "a" + Shp(rect + "\\shpwr2\\shpwrk1\\shpz4") + "b\\par",
         {"rect=100,200,1540,920 placed=0,0,0,0 page=-1 wrap=2 side=1 z=0 anchor=0:1"},
         "a{field 1}{fieldend 1}b{par}"},
        {"no wrap word on a floating shape is square",
         "a" + Shp(rect + "\\shpwr0") + "\\par",
         {"rect=100,200,1540,920 placed=0,0,0,0 page=-1 wrap=2 side=0 z=0 anchor=0:1"},
         "a{field 1}{fieldend 1}{par}"},
        {"the page rectangle is kept as placed",
         "a" + Shp(rect + "\\shpleftpg10\\shptoppg20\\shprightpg30\\shpbottompg40\\shpwr4") +
             "\\par",
         {"rect=100,200,1540,920 placed=10,20,30,40 page=-1 wrap=4 side=0 z=0 anchor=0:1"},
         "a{field 1}{fieldend 1}{par}"},
        {"a rectangle drawing is dropped",
         "a" + Shp(rect, Sp("shapeType", "1")) + "b\\par",
         {},
         "ab{par}"},
        {"a shape without a type is dropped", "a" + Shp(rect, "") + "b\\par", {}, "ab{par}"},
        {"a picture frame without a picture is dropped",
         "a" + Shp(rect, Sp("shapeType", "75"), false) + "b\\par",
         {},
         "ab{par}"},
        {"a text box gives its text, no shape",
         "a" + Shp(rect, Sp("shapeType", "202") + "{\\shptxt inside}", false) + "b\\par",
         {},
         "ainsideb{par}"},
        {"in a SHAPE field's result the picture stands inline",
         "{\\field{\\*\\fldinst SHAPE  \\\\* MERGEFORMAT}{\\fldrslt " + Shp(rect) + "}}\\par",
         {"inline"},
         ""},
        {"shapes in shapes are dropped with them",
         "a{\\shp{\\*\\shpinst" + Sp("shapeType", "75") + Shp(rect) + "}}b\\par",
         {},
         "ab{par}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const auto doc = LoadMemory("{\\rtf1 " + c.body + "}", &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Floating(*doc), c.shapes);
        if (!c.text.empty()) {
            EXPECT_EQ(FirstPar(*doc), c.text);
        }
        for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h) {
            // An inline shape is not held to having an anchoring field.
            if (doc->Shape(h)->Props.WrapKind == kWrapInline)
                continue;
            const TField *anchor = doc->Field(doc->Shape(h)->AnchorField);
            ASSERT_NE(anchor, nullptr);
            EXPECT_EQ(anchor->Kind, fkShape);
        }
    }
}

TEST_F(RtfShapeTest, ShapesInNotesAndHeadersTakeTheirStoryRules)
{
    const auto doc =
        LoadMemory("{\\rtf1{\\header h" + Shp("\\shpwr2\\shpz5") + "\\par}a{\\footnote\\chftn n" +
                   Shp("\\shpwr2") + "\\par}" + Shp("\\shpwr3\\shpz9") + "\\par}");
    // The loop below uses handles 1 to 3 without a null check, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(doc->ShapeHandleCount(), 3);
    int floating = 0, inlined = 0;
    for (ObjectHandle h = 1; h <= 3; ++h) {
        const TShape &shape = *doc->Shape(h);
        // A shape does not name its story here; it follows from the paragraph the shape is
        // anchored in.
        const TStoryPart story = doc->StoryOfPar(shape.AnchorPar->GetIndex());
        if (story == spFootnotes) {
            EXPECT_EQ(shape.Props.WrapKind, kWrapInline) << "a note's picture is inline";
            ++inlined;
            continue;
        }
        ++floating;
        // Comparing the two conditions checks both ways: the header's shape is on the header
        // layer, and the body's shape is not.
        EXPECT_EQ(shape.Layer == kShapeLayerHeaderFooter, story == spHeadersFooters);
        // \shpz5 in the header and \shpz9 in the body both become 0, as each is the only shape in
        // its layer.
        EXPECT_EQ(shape.Props.StackingOrder, 0) << "each layer numbered from 0 again";
    }
    // The totals make sure both branches ran; a note's picture taken for body text would give 3
    // floating and 0 inline.
    EXPECT_EQ(floating, 2);
    EXPECT_EQ(inlined, 1);
}

TEST_F(RtfShapeTest, NormalisationMakesFloatingPicturesSound)
{
    const struct
    {
        const char *name;
        std::string words;
        std::string props;
        // The last case swaps left 900 and right 100, and pulls the top and bottom back to the
        // coordinate limits.
        ShapeRect rect;
        // In the tight case five points become three: the second (0,0) repeats the first, and the
        // last (0,0) only closes the outline.
        std::vector<WrapPoint> polygon;
        // Property number and value. The third case shows that 944 follows fLayoutInCell and 954
        // follows fBehindDocument. The square case therefore loses its fBehindDocument, while the
        // tight case gains 954 without asking for it.
        std::vector<std::pair<int32_t, int32_t>> pairs;
    } cases[] = {
        {"square: the polygon goes, layout in cell and aspect kept",
         "\\shpleft0\\shptop0\\shpright10\\shpbottom10\\shpwr2",
         Sp("pWrapPolygonVertices", "8;3;(0,0);(21600,0);(0,21600)") + Sp("fBehindDocument", "1"),
         {0, 0, 10, 10},
         {},
         {{1, 75}, {120, 1}, {944, 1}}},
        {"tight: repeated points and the closing point go, behind the text",
         "\\shpleft0\\shptop0\\shpright10\\shpbottom10\\shpwr4",
         Sp("pWrapPolygonVertices", "8;5;(0,0);(0,0);(21600,0);(0,21600);(0,0)"),
         {0, 0, 10, 10},
         {{0, 0}, {21600, 0}, {0, 21600}},
         {{1, 75}, {120, 1}, {944, 1}, {954, 1}}},
        {"none keeps behind",
         "\\shpwr3",
         Sp("fBehindDocument", "1") + Sp("fLayoutInCell", "0"),
         {},
         {},
         {{1, 75}, {120, 1}, {944, 0}, {954, 1}}},
        {"an inverted and huge rectangle",
         "\\shpleft900\\shptop-2147483647\\shpright100\\shpbottom2147483647\\shpwr1",
         "",
         {100, -kMaxShapeCoordinate, 900, kMaxShapeCoordinate},
         {},
         {{1, 75}, {120, 1}, {944, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The shape type is put in front here, so the cases list only what differs. Without it the
        // group would be dropped and there would be no shape to check.
        const auto doc =
            LoadMemory("{\\rtf1 a" + Shp(c.words, Sp("shapeType", "75") + c.props) + "\\par}");
        ASSERT_NE(doc->Shape(1), nullptr);
        const TShapeProps &props = doc->Shape(1)->Props;
        EXPECT_EQ(props.Rect, c.rect);
        EXPECT_EQ(props.WrapPolygon, c.polygon);
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const TShapeProps::Pair &p : props.Pairs())
            pairs.emplace_back(p.Number, p.Value);
        // Comparing vectors also fixes the order of the pairs, which is by rising number in each
        // case.
        EXPECT_EQ(pairs, c.pairs);
    }
}

TEST_F(RtfShapeTest, HostileShapeGroupsLoadBounded)
{
    // Neighbouring points all differ, so dropping repeated points cannot shorten the list; the
    // 4096 expected below has to come from a limit.
    std::string million = "8;1000000";
    for (int i = 0; i < 1000000; ++i)
        million += ";(" + std::to_string(i % 21600) + ",7)";
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "{\\shp{\\*\\shpinst\\shpwr2" + Sp("shapeType", "75") + "}}";
    const struct
    {
        const char *name;
        std::string body;
        int32_t shapes;
        // Looked at only when a shape is expected.
        size_t points;
    } cases[] = {
        {"a polygon of a million points",
         Shp("\\shpwr4", Sp("shapeType", "75") + Sp("pWrapPolygonVertices", million)), 1, 4096},
        {"100,000 shapes without pictures", many, 0, 0},
        {"a shape that never ends", "{\\shp{\\*\\shpinst\\shpwr2" + Sp("shapeType", "75"), 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // In the case that never ends, the closing brace added here closes only \shpinst, so the
        // input stops with two groups still open.
        const auto doc = LoadMemory("{\\rtf1 a" + c.body + "\\par}");
        EXPECT_EQ(doc->ShapeHandleCount(), c.shapes);
        if (c.shapes > 0) {
            EXPECT_EQ(doc->Shape(1)->Props.WrapPolygon.size(), c.points);
        }
    }
}

TEST_F(RtfShapeTest, TheWriterGivesShapeGroupsThatReadBackTheSame)
{
    // The first shape has the higher \shpz, so stacking order and document order differ. The
    // numbers 1 and 0 already run from 0 without a gap and come back unchanged.
    const auto doc = LoadMemory(
        "{\\rtf1 a" +
        Shp("\\shpleft100\\shptop200\\shpright1540\\shpbottom920\\shpwr4\\shpwrk2\\shpz1",
            Sp("shapeType", "75") +
                Sp("pWrapPolygonVertices", "8;4;(0,0);(21600,0);(21600,21600);(0,21600)")) +
        "b" +
        Shp("\\shpleft0\\shptop0\\shpright720\\shpbottom720\\shpwr2\\shpz0",
            Sp("shapeType", "75") + Sp("posh", "2") + Sp("posv", "0")) +
        "c\\par}");
    ASSERT_EQ(doc->ShapeHandleCount(), 2);
    const std::string first = Save(*doc);
    EXPECT_NE(first.find("a{\\shp{\\*\\shpinst\\shpleft100\\shptop200\\shpright1540\\shpbottom920"
                         "\\shpfhdr0\\shpwr4\\shpwrk2\\shpz1\\shpbxignore\\shpbyignore"
                         "{\\sp{\\sn shapeType}{\\sv 75}}"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("{\\sp{\\sn pib}{\\sv {\\pict"), std::string::npos);
    // Four points are read and five written: the first is repeated at the end and counted. Loading
    // takes the closing point off again, so a second write does not add another.
    EXPECT_NE(first.find("{\\sp{\\sn pWrapPolygonVertices}{\\sv "
                         "8;5;(0,0);(21600,0);(21600,21600);(0,21600);(0,0)}}"),
              std::string::npos)
        << "the polygon written closed";
    // The source groups had a \shprslt, but the writer makes none.
    EXPECT_EQ(first.find("shprslt"), std::string::npos);

    // Done before the placement below changes the second shape.
    ExpectStableWrite(*doc);

    // Placed on the page, a shape writes the page position its alignment does not give.
    doc->Shape(2)->PlacedRect = {500, 600, 1220, 1320};
    const std::string placed = Save(*doc);
    // \shpbottom720 picks out the second shape, as the first one ends at 920. Its posv of 0 leaves
    // the vertical place open, so 600 and 1320 are written, while posh 2 already settles left and
    // right.
    EXPECT_NE(placed.find("\\shpbottom720\\shptoppg600\\shpbottompg1320\\shpfhdr0"),
              std::string::npos)
        << placed;
    EXPECT_EQ(placed.find("\\shpleftpg"), std::string::npos) << "centred: no left and right";
}

TEST_F(RtfShapeTest, PictureAdjustmentsReadAndWriteBackByName)
{
    // The odd capitals check that property names match in any case. The second picture is a plain
    // \pict, whose properties stand in \picprop instead of a shape group.
    const auto doc = LoadMemory("{\\rtf1 a" +
                                Shp("\\shpleft0\\shptop0\\shpright720\\shpbottom720\\shpwr3",
                                    Sp("shapeType", "75") + Sp("pictureContrast", "19661") +
                                        Sp("PICTUREBRIGHTNESS", "22938") + Sp("pictureGray", "1") +
                                        Sp("pictureBiLevel", "0")) +
                                "{\\pict{\\*\\picprop" + Sp("pictureBrightness", "-16384") +
                                "}\\pngblip\\picwgoal1440\\pichgoal720 " + PngHex() + "}\\par}");
    ASSERT_EQ(doc->ShapeHandleCount(), 2);
    const TShapeProps &floating = doc->Shape(1)->Props;
    EXPECT_EQ(PictureEffectsOf(floating),
              (PictureEffects{kWashoutBrightness, kWashoutContrast, true, false}));
    // The optional tells a flag given as 0 from one never given; a plain bool would hide the
    // difference.
    EXPECT_EQ(floating.Flag(kSpPictureFlags, kPictureBiLevelBit), std::optional<bool>(false))
        << "a flag given as off is kept as given";
    // Only the brightness was given, so the contrast reads as its neutral value, kFixedOne.
    EXPECT_EQ(PictureEffectsOf(doc->Shape(2)->Props), (PictureEffects{-16384, kFixedOne}));

    const std::string rtf = Save(*doc);
    // The writer uses its own order and spelling: PICTUREBRIGHTNESS comes back as
    // pictureBrightness, and pictureBiLevel goes before pictureGray although it was read after it.
    // In the last string the third brace closes \picprop, right before \pngblip.
    for (const char *written :
         {"{\\sp{\\sn pictureContrast}{\\sv 19661}}{\\sp{\\sn pictureBrightness}{\\sv 22938}}",
          "{\\sp{\\sn pictureBiLevel}{\\sv 0}}{\\sp{\\sn pictureGray}{\\sv 1}}",
          "{\\sp{\\sn pictureBrightness}{\\sv -16384}}}\\pngblip"})
        EXPECT_NE(rtf.find(written), std::string::npos) << written << "\n" << rtf;
    ExpectStableWrite(*doc);
}

TEST_F(RtfShapeTest, TheFixtureOfEveryWrapKindLoadsAndWritesTheSameTwice)
{
    // Binary mode keeps line ends as they are in the file on every platform.
    std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/shapes/floating-pictures.rtf",
                     std::ios::binary);
    const std::string rtf{std::istreambuf_iterator<char>(in), {}};
    bool ok = false;
    const auto doc = LoadMemory(rtf, &ok);
    ASSERT_TRUE(ok);
    // A multiset, because the test fixes how many shapes have each wrap kind but not their order
    // in the document.
    std::multiset<int32_t> kinds;
    int32_t headerShapes = 0;
    for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h) {
        const TShape &shape = *doc->Shape(h);
        kinds.insert(shape.Props.WrapKind);
        headerShapes += shape.Layer == kShapeLayerHeaderFooter;
        const TField *anchor = doc->Field(shape.AnchorField);
        // Unlike the first test, no shape is skipped: each one in the fixture must float and have
        // its field, the header's included.
        ASSERT_NE(anchor, nullptr) << h;
        EXPECT_EQ(anchor->Kind, fkShape);
    }
    EXPECT_EQ(kinds, (std::multiset<int32_t>{1, 2, 2, 2, 3, 3, 4, 5}));
    // The header shape is also one of the eight kinds counted above.
    EXPECT_EQ(headerShapes, 1);

    ExpectStableWrite(*doc);
}

} // namespace
