// DOCX pictures read through the loading driver: DrawingML inline and anchored pictures,
// the SVG blip, linked pictures, VML pictures and horizontal rules, picture bullets, and
// picture targets that are missing, outside the package or no picture.
#include "DocxBodyTestSupport.h"

#include "document/TAutoList.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapeStacking.h"
#include "document/shapes/TShape.h"

#include <span>

namespace {

// Writes small DOCX packages around one body fragment, loads them and compares the text marks, the
// shape and its properties with a table of cases. The markup is nested by the free functions
// below: a blip goes into a graphic, the graphic into an inline or anchored drawing, while VML
// shapes go straight into a picture run. Package adds the parts and relationships that the
// fragment's ids name, and Open reads the result. In the text that MainText gives, "@" stands for
// a picture in the line and "{s}" for a floating one; the shape behind the mark is then fetched
// with OnlyShape.
class DocxPicturesTest : public DocxLoadTest
{
protected:
    // The package with a 96 x 96 pixel PNG (1440 twips each way) as "rPng", an SVG as
    // "rSvg", text that is no picture as "rText", and further relationships.
    DocxTestPackage Package(const std::string &body,
                            std::vector<std::pair<std::string, std::string>> rels = {})
    {
        // Relationship targets count from the "word" folder, so "media/a.png" is word/media/a.png.
        // x.png lies at the root of the package and has no relationship here; a case that wants it
        // brings its own, such as "/x.png".
        DocxTestPackage package;
        package.Body = body;
        package.Parts = {
            {"word/media/a.png", DocxTestPng(96, 96)},
            {"word/media/b.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" "
                                 "height=\"96\"><rect width=\"96\" height=\"96\"/></svg>"},
            {"word/media/c.png", "no picture at all"},
            {"x.png", DocxTestPng(4, 4)},
        };
        package.DocumentRels = {
            {"rPng", "media/a.png"}, {"rSvg", "media/b.svg"}, {"rText", "media/c.png"}};
        package.DocumentRels.insert(package.DocumentRels.end(), rels.begin(), rels.end());
        return package;
    }

    // Handles count from 1 and may be empty, so the whole range is walked. The result is null when
    // there is no shape and the last one when there are several, which is why callers assert it
    // before use.
    static const TShape *OnlyShape(const TDoc &doc)
    {
        const TShape *found = nullptr;
        int count = 0;
        for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
            if (const TShape *shape = doc.Shape(h)) {
                found = shape;
                ++count;
            }
        // An ASSERT would not compile here, as it returns without a value; the count is reported
        // and the caller goes on.
        EXPECT_EQ(count, 1);
        return found;
    }

    // A body whose one picture floats, and what it is read with.
    struct FloatingCase
    {
        const char *name;
        std::string body;
        // For the side, 0 stands for both, 1 for the left and 3 for the largest, as the cases pair
        // them with the markup.
        int32_t wrapKind, wrapSide;
        std::vector<std::pair<int32_t, int32_t>> props; // expected (number, value) pairs
        ShapeRect rect;                                 // not compared when left unset
    };

    // Reads a package of its own for each case. A missing shape leaves the function, so the cases
    // after it are not run; a wrong value is only reported, under the name of its case.
    void ExpectFloating(std::span<const FloatingCase> cases)
    {
        for (const FloatingCase &c : cases) {
            SCOPED_TRACE(c.name);
            auto doc = Open(Package(c.body));
            EXPECT_EQ(MainText(*doc), "{s}¶");
            const TShape *shape = OnlyShape(*doc);
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->Props.WrapKind, c.wrapKind);
            EXPECT_EQ(shape->Props.WrapSide, c.wrapSide);
            for (const auto &[number, value] : c.props)
                EXPECT_EQ(shape->Props.GetProp(number), value) << number;
            // Left alone decides whether the rectangle is compared, so a case that expects one
            // must give its left edge even when that is 0.
            if (c.rect.Left != kPropUnset)
                EXPECT_EQ(shape->Props.Rect, c.rect);
        }
    }
};

// The SVG is an extension inside the blip, and the blip's own r:embed still names the other
// picture, so a reader has both to choose from. Without svgId the extension is left out.
std::string Blip(const std::string &id, const std::string &svgId = "")
{
    std::string blip = "<a:blip r:embed=\"" + id + "\">";
    if (!svgId.empty())
        blip += "<a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\"><asvg:svgBlip "
                "r:embed=\"" +
                svgId + "\"/></a:ext></a:extLst>";
    return blip + "</a:blip>";
}

// Holds no size: the extent is a sibling that the callers write ahead of it.
std::string Graphic(const std::string &blip)
{
    return "<a:graphic><a:graphicData><pic:pic><pic:blipFill>" + blip +
           "</pic:blipFill></pic:pic></a:graphicData></a:graphic>";
}

// An inch is 914400 units and 1440 twips, so 635 units make a twip. The default extent is thus
// 1440 x 720 twips, which shows the square 1440 twip PNG at 100 % by 50 %.
std::string Inline(const std::string &blip,
                   const std::string &extent = "cx=\"914400\" cy=\"457200\"")
{
    return WPar(WRun("<w:drawing><wp:inline><wp:extent " + extent + "/>" + Graphic(blip) +
                     "</wp:inline></w:drawing>"));
}

// The extent of 635000 units is 1000 twips each way, the size that expected rectangles of anchored
// pictures must span. The children, such as wrap and position, come between the extent and the
// graphic.
std::string Anchor(const std::string &attributes, const std::string &children)
{
    return WPar(WRun("<w:drawing><wp:anchor " + attributes +
                     "><wp:extent cx=\"635000\" cy=\"635000\"/>" + children +
                     Graphic(Blip("rPng")) + "</wp:anchor></w:drawing>"));
}

std::string Vml(const std::string &shape)
{
    return WPar(WRun("<w:pict>" + shape + "</w:pict>"));
}

// The expected text tells what became of a target: "@" for a picture that was read, a bare "¶" for
// one that was dropped, and a field mark for an external one. "../../x.png" climbs from "word"
// past the root and is dropped, although x.png exists at the root, where "/x.png" finds it. In no
// case does a bad target make the load fail.
TEST_F(DocxPicturesTest, InlinePicturesAndTheirTargets)
{
    const struct
    {
        const char *name;
        std::string body;
        std::vector<std::pair<std::string, std::string>> rels;
        std::string text;
        uint8_t kind; // of the one picture; gkNone for none
        // Percent of the natural size. The absolute target is a 4 pixel picture, 60 twips wide;
        // its 1440 twip frame would need 2400 %, so it takes the frame's size as its own and has
        // 100 by 100. An extent of zero or one that is no number also leaves 100.
        int32_t scaleX, scaleY;
    } cases[] = {
        {"extent scales", Inline(Blip("rPng")), {}, "@¶", gkPng, 100, 50},
        {"SVG preferred", Inline(Blip("rPng", "rSvg")), {}, "@¶", gkSvg, 100, 50},
        {"zero extent keeps the scales",
         Inline(Blip("rPng"), "cx=\"0\" cy=\"x\""),
         {},
         "@¶",
         gkPng,
         100,
         100},
        {"missing relationship", Inline(Blip("rNone")), {}, "¶", gkNone, 0, 0},
        {"part that is no picture", Inline(Blip("rText")), {}, "¶", gkNone, 0, 0},
        {"target outside the package",
         Inline(Blip("rOut")),
         {{"rOut", "../../x.png"}},
         "¶",
         gkNone,
         0,
         0},
        {"absolute target", Inline(Blip("rAbs")), {{"rAbs", "/x.png"}}, "@¶", gkPng, 100, 100},
        {"drive letter", Inline(Blip("rDrive")), {{"rDrive", "C:/x.png"}}, "¶", gkNone, 0, 0},
        {"external picture",
         Inline(Blip("rExt")),
         {{"rExt", "file:///my%20pictures/a.png|External"}},
         "{f67 }¶",
         gkNone,
         0,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        auto doc = Open(Package(c.body, c.rels), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(MainText(*doc), c.text);
        if (c.kind == gkNone) {
            // Either no handle was given out or the first is empty; the count is tested first so
            // that handle 1 is asked for only when it exists.
            EXPECT_EQ(doc->ShapeHandleCount() == 0 || !doc->Shape(1), true);
            continue;
        }
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->Picture().ImageKind, c.kind);
        EXPECT_EQ(shape->Props.ScaleX, c.scaleX);
        EXPECT_EQ(shape->Props.ScaleY, c.scaleY);
    }
}

// A 4-pixel picture stretched over a frame 24 times its size is shown at the frame's size,
// which no scale up to 1000 % reaches from its own; a VML frame without a height keeps the
// picture's proportions.
TEST_F(DocxPicturesTest, APictureFarSmallerThanItsFrameIsShownAtTheFrameSize)
{
    const struct
    {
        const char *name;
        std::string body;
        // The inline frame is the default extent of 1440 x 720. In the VML case 72pt gives the
        // width of 1440, and the square picture makes the height the same.
        int32_t width, height; // twips shown
    } cases[] = {
        {"DrawingML", Inline(Blip("rTiny")), 1440, 720},
        {"VML without a height",
         Vml("<v:shape style=\"width:72pt\"><v:imagedata r:id=\"rTiny\"/></v:shape>"), 1440, 1440},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        auto doc = Open(Package(c.body, {{"rTiny", "/x.png"}}), &ok);
        ASSERT_TRUE(ok);
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape);
        // The product is compared, not its factors, so the test holds whichever of natural size
        // and scale carries the enlargement.
        EXPECT_EQ(shape->Props.NaturalWidth * shape->Props.ScaleX / 100, c.width);
        EXPECT_EQ(shape->Props.NaturalHeight * shape->Props.ScaleY / 100, c.height);
    }
}

// Both notations must end in the same fixed-point effects, so the washout is given once as a:lum
// and once as VML fractions and expected to be the same pair of constants.
TEST_F(DocxPicturesTest, PictureAdjustmentsOfBlipsAndImageData)
{
    const auto blip = [](const std::string &effects) {
        return Inline("<a:blip r:embed=\"rPng\">" + effects + "</a:blip>");
    };
    // The frame of 72pt by 1in is 1440 twips each way, the natural size of the PNG, so only the
    // adjustments differ between the cases.
    const auto imageData = [](const std::string &attributes) {
        return Vml("<v:shape style=\"width:72pt;height:1in\"><v:imagedata r:id=\"rPng\" " +
                   attributes + "/></v:shape>");
    };
    const struct
    {
        const char *name;
        std::string body;
        // Brightness comes first, then contrast as a factor with kFixedOne for no change. In a:lum
        // 100000 is 100 %: brightness -40000 gives -0.4 * 32768 = -13107, contrast 50000 gives 1 /
        // (1 - 0.5) = 2, and contrast 100000 would divide by zero, so it is held at INT32_MAX. In
        // VML an "f" counts 65536ths, and a plain decimal is a fraction of one: a black level of
        // -.25 is -16384.
        PictureEffects expected;
    } cases[] = {
        {"washout as a:lum",
         blip("<a:lum bright=\"70000\" contrast=\"-70000\"/>"),
         {kWashoutBrightness, kWashoutContrast, false, false}},
        {"darker and more contrast",
         blip("<a:lum bright=\"-40000\" contrast=\"50000\"/>"),
         {-13107, 2 * kFixedOne, false, false}},
        {"full contrast", blip("<a:lum contrast=\"100000\"/>"), {0, INT32_MAX, false, false}},
        {"greyscale and black and white",
         blip("<a:grayscl/><a:biLevel thresh=\"50000\"/>"),
         {0, kFixedOne, true, true}},
        {"none", blip(""), {}},
        {"washout as VML fractions",
         imageData("gain=\"19661f\" blacklevel=\"22938f\""),
         {kWashoutBrightness, kWashoutContrast, false, false}},
        {"VML decimals and flags",
         imageData("gain=\"2\" blacklevel=\"-.25\" grayscale=\"t\" bilevel=\"true\""),
         {-16384, 2 * kFixedOne, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        auto doc = Open(Package(c.body), &ok);
        ASSERT_TRUE(ok);
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape);
        EXPECT_EQ(PictureEffectsOf(shape->Props), c.expected);
    }
}

// The field code holds the decoded address, with "%20" turned into a space, and nothing of the
// "|External" that marks the relationship. Field type 67 is the number MainText shows in its mark
// for the same picture.
TEST_F(DocxPicturesTest, ExternalPictureBecomesAnIncludePictureField)
{
    auto doc =
        Open(Package(Inline(Blip("rExt")), {{"rExt", "file:///my%20pictures/a.png|External"}}));
    // Field handles also start at 1 and may be empty, so the pointer is tested ahead of the type.
    for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h)
        if (const TField *field = doc->Field(h); field && field->Type == 67)
            EXPECT_EQ(platform::WideToUtf8(field->CodeText),
                      "INCLUDEPICTURE \"file:///my pictures/a.png\"");
}

// A missing wrap element counts as square, and tight wins when a square element stands beside it.
// Distances stay in the file's units, so 114300 is kept as it is and not turned into twips; one
// that is no number becomes 0.
TEST_F(DocxPicturesTest, AnchoredPicturesAndTheirPlacement)
{
    // In the last case the vertical offset of 63500 / 635 = 100 twips gives the top, and the 1000
    // twip extent puts the bottom at 1100. The horizontal axis is aligned and has no offset, so
    // its left edge is 0 and kSpPosH holds the alignment.
    const FloatingCase cases[] = {
        {"no wrap element", Anchor("", ""), kWrapSquare, 0, {}, {}},
        {"square on the largest side",
         Anchor("", "<wp:wrapSquare wrapText=\"largest\"/>"),
         kWrapSquare,
         3,
         {},
         {}},
        {"tight before square",
         Anchor("", "<wp:wrapSquare/><wp:wrapTight wrapText=\"left\"/>"),
         kWrapTight,
         1,
         {},
         {}},
        {"behind, distances and order",
         Anchor(
             "behindDoc=\"1\" distL=\"114300\" distB=\"x\" relativeHeight=\"7\" layoutInCell=\"0\"",
             "<wp:wrapNone/>"),
         kWrapNone,
         0,
         {{kSpBehindDocument, 1},
          {kSpWrapDistLeft, 114300},
          {kSpWrapDistBottom, 0},
          {kSpLayoutInCell, 0}},
         {}},
        {"centred on the page, offset from the paragraph",
         Anchor("", "<wp:positionH relativeFrom=\"page\"><wp:align>center</wp:align></wp:positionH>"
                    "<wp:positionV "
                    "relativeFrom=\"paragraph\"><wp:posOffset>63500</wp:posOffset></wp:positionV>"),
         kWrapSquare,
         0,
         {{kSpPosH, 2}, {kSpPosRelH, 1}, {kSpPosRelV, 2}},
         {0, 100, 1000, 1100}},
    };
    ExpectFloating(cases);
}

// Only "position:absolute" makes a picture float; "position:relative" leaves it in the line even
// with a margin. A horizontal rule stays in the line whatever its position says, and a shape with
// neither image data nor o:hr leaves no mark in the text.
TEST_F(DocxPicturesTest, VmlPicturesAndHorizontalRules)
{
    const struct
    {
        const char *name;
        std::string body;
        std::string text;
        // Percent: 36pt is 720 of the picture's 1440 twips, so 50, and the missing height follows
        // it. A scaleX of 0 means that neither scale is compared, as for the rules, whose size is
        // among the properties.
        int32_t scaleX, scaleY;
        // Rule widths are in tenths of a percent, 1000 being the full width, and heights in twips,
        // so 1.5pt is 30. Colours have red in the lowest byte: "#FF0000" becomes 0x0000FF and
        // Navy, which is #000080, becomes 0x800000.
        std::vector<std::pair<int32_t, int32_t>> props;
    } cases[] = {
        {"points and inches",
         Vml("<v:shape style=\"width:72pt;height:1in\"><v:imagedata r:id=\"rPng\"/></v:shape>"),
         "@¶",
         100,
         100,
         {}},
        {"width without height",
         Vml("<v:shape style=\"width:36pt\"><o:lock aspectratio=\"t\"/><v:imagedata "
             "r:id=\"rPng\"/></v:shape>"),
         "@¶",
         50,
         50,
         {{kSpLockAspectRatio, 1}}},
        {"rule",
         Vml("<v:rect o:hr=\"t\" o:hrpct=\"500\" o:hralign=\"center\" fillcolor=\"#FF0000\" "
             "style=\"height:1.5pt\"/>"),
         "@¶",
         0,
         0,
         {{kSpPctHR, 500}, {kSpAlignHR, 1}, {kSpHeightHR, 30}, {kSpFillColor, 0x0000FF}}},
        {"rule of a named colour and full width",
         Vml("<v:rect o:hr=\"t\" fillcolor=\"Navy\"/>"),
         "@¶",
         0,
         0,
         {{kSpPctHR, 1000}, {kSpFillColor, 0x800000}}},
        {"floating picture",
         Vml("<v:shape style=\"position:absolute;margin-left:9pt;width:72pt;height:36pt\">"
             "<v:imagedata r:id=\"rPng\"/></v:shape>"),
         "{s}¶",
         100,
         50,
         {}},
        {"picture of another position",
         Vml("<v:shape style=\"position:relative;margin-left:9pt;width:72pt;height:36pt\">"
             "<v:imagedata r:id=\"rPng\"/></v:shape>"),
         "@¶",
         100,
         50,
         {}},
        {"rule that says it floats",
         Vml("<v:rect o:hr=\"t\" style=\"position:absolute;height:1.5pt\"/>"),
         "@¶",
         0,
         0,
         {{kSpHeightHR, 30}}},
        {"drawn shape", Vml("<v:shape style=\"width:72pt\"/>"), "¶", 0, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Open(Package(c.body));
        EXPECT_EQ(MainText(*doc), c.text);
        // Nothing was read here, and OnlyShape would report a count of 0 as a failure.
        if (c.text == "¶")
            continue;
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape);
        if (c.scaleX) {
            EXPECT_EQ(shape->Props.ScaleX, c.scaleX);
            EXPECT_EQ(shape->Props.ScaleY, c.scaleY);
        }
        for (const auto &[number, value] : c.props)
            EXPECT_EQ(shape->Props.GetProp(number), value) << number;
    }
}

// A VML picture whose style says "position:absolute" floats: its wrap, side, place behind
// the text and position come from the style and "w10:wrap" into the model an anchored
// DrawingML picture has. The 96 pixel PNG is 1440 twips each way.
TEST_F(DocxPicturesTest, FloatingVmlPicturesAndTheirPlacement)
{
    // The case's style follows "position:absolute;" directly, so it must not begin with a
    // semicolon; the wrap element goes beside the image data, inside the shape.
    const auto floating = [](const std::string &style, const std::string &wrap) {
        return Vml("<v:shape style=\"position:absolute;" + style +
                   "\"><v:imagedata r:id=\"rPng\"/>" + wrap + "</v:shape>");
    };
    // Rectangles are in twips, 20 to the point. In the first case 9pt and .5in give left 180 and
    // top 720, and 72pt by 36pt put the right at 1620 and the bottom at 1440. A centimetre is
    // 566.9 twips and is cut to 566, so an inch more ends at 2006. An aligned axis drops its
    // margin: 96px beside "center" leaves 0. "9em" cannot be read and counts as 0, while the -2pt
    // beside it still gives -40.
    const FloatingCase cases[] = {
        {"offsets from the column, no wrap element",
         floating("margin-left:9pt;margin-top:.5in;width:72pt;height:36pt", ""),
         kWrapNone,
         0,
         {{kSpPosH, 0}, {kSpPosRelH, 2}, {kSpPosV, 0}, {kSpPosRelV, 2}, {kSpBehindDocument, 0}},
         {180, 720, 1620, 1440}},
        {"behind the text",
         floating("width:72pt;height:72pt;z-index:-251658240", "<w10:wrap type=\"none\"/>"),
         kWrapNone,
         0,
         {{kSpBehindDocument, 1}},
         {0, 0, 1440, 1440}},
        {"square on the left, offsets from the page in centimetres and millimetres",
         floating("margin-left:1cm;margin-top:10mm;width:1in;height:1in;z-index:251659264;"
                  "mso-position-horizontal-relative:page;mso-position-vertical-relative:page",
                  "<w10:wrap type=\"square\" side=\"left\"/>"),
         kWrapSquare,
         1,
         {{kSpPosRelH, 1}, {kSpPosRelV, 1}},
         {566, 566, 2006, 2006}},
        {"aligned in the margin and its bottom area",
         floating("margin-left:96px;margin-top:3pt;width:72pt;height:72pt;"
                  "mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
                  "mso-position-vertical:bottom;mso-position-vertical-relative:bottom-margin-area;"
                  "mso-wrap-distance-left:9pt;mso-wrap-distance-bottom:x",
                  "<w10:wrap type=\"topAndBottom\"/>"),
         kWrapTopBottom,
         0,
         {{kSpPosH, 2},
          {kSpPosRelH, 0},
          {kSpPosV, 3},
          {kSpPosRelV, 5},
          {kSpWrapDistLeft, 114300},
          {kSpWrapDistBottom, 0}},
         {0, 0, 1440, 1440}},
        {"tight on the largest side of a character and line, natural size, a bad offset",
         floating("margin-left:9em;margin-top:-2pt;mso-position-horizontal:absolute;"
                  "mso-position-horizontal-relative:char;mso-position-vertical-relative:line",
                  "<w10:wrap type=\"tight\" side=\"largest\"/>"),
         kWrapTight,
         3,
         {{kSpPosH, 0}, {kSpPosRelH, 3}, {kSpPosRelV, 3}},
         {0, -40, 1440, 1400}},
        {"through, outside and inside the margin areas",
         floating("width:36pt;height:36pt;mso-position-horizontal:outside;"
                  "mso-position-horizontal-relative:outer-margin-area;mso-position-vertical:inside;"
                  "mso-position-vertical-relative:inner-margin-area",
                  "<w10:wrap type=\"through\" side=\"both\"/>"),
         kWrapThrough,
         0,
         {{kSpPosH, 5}, {kSpPosRelH, 7}, {kSpPosV, 4}, {kSpPosRelV, 6}},
         {0, 0, 720, 720}},
    };
    // Wrap distances become the units of DrawingML, 12700 to the point, so 9pt is expected as
    // 114300, the same number an anchored picture has. A negative z-index is what sets
    // kSpBehindDocument.
    ExpectFloating(cases);
}

// Floating VML pictures stack by their z-index, whatever their order in the text.
TEST_F(DocxPicturesTest, FloatingVmlPicturesStackByTheirZIndex)
{
    const auto floating = [](int32_t zIndex) {
        return "<w:pict><v:shape style=\"position:absolute;z-index:" + std::to_string(zIndex) +
               "\"><v:imagedata r:id=\"rPng\"/></v:shape></w:pict>";
    };
    // The picture with the higher z-index is written first, so order in the text and order in the
    // stack differ; equal orders would let the test pass without any sorting.
    auto doc = Open(Package(WPar(WRun(floating(251659264) + floating(251658240)))));
    ASSERT_EQ(MainText(*doc), "{s}{s}¶");
    // The list runs from the bottom up: handle 2, the second in the text, has the lower z-index
    // and comes first.
    EXPECT_EQ(ShapesInStackingOrder(*doc), (std::vector<ObjectHandle>{2, 1}));
}

// Of a picture given in two forms only one is read; a picture in a VML text box is read
// with the box's text.
TEST_F(DocxPicturesTest, PicturesOfAlternateContentAndTextBoxes)
{
    // The drawing holds the SVG and the VML form the PNG, so the image kind alone tells which of
    // the two was read.
    const std::string drawing = "<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/>" +
                                Graphic(Blip("rSvg")) + "</wp:inline></w:drawing>";
    const std::string vml = "<w:pict><v:shape><v:imagedata r:id=\"rPng\"/></v:shape></w:pict>";
    // The prefix named by Requires is declared on the choice itself, through the declaration,
    // since a choice is judged by the namespace that its prefix stands for. The wp14 choice is
    // taken; the wps one is passed over for the fallback.
    const auto alternate = [&](const std::string &required, const std::string &declaration) {
        return WPar(WRun("<mc:AlternateContent><mc:Choice Requires=\"" + required + "\" " +
                         declaration + ">" + drawing + "</mc:Choice><mc:Fallback>" + vml +
                         "</mc:Fallback></mc:AlternateContent>"));
    };
    // Here the alternate content sits inside the picture and its namespace has the prefix "ve", so
    // it is found only by namespace. The choice names the part that is no picture: taking it by
    // mistake would leave no shape at all.
    const std::string blipFills =
        "<ve:AlternateContent "
        "xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
        "<ve:Choice xmlns:ma=\"http://schemas.microsoft.com/office/mac/drawingml/2008/main\" "
        "Requires=\"ma\"><pic:blipFill>" +
        Blip("rText") + "</pic:blipFill></ve:Choice><ve:Fallback><pic:blipFill>" + Blip("rPng") +
        "</pic:blipFill></ve:Fallback></ve:AlternateContent>";
    const struct
    {
        const char *name;
        std::string body;
        // The text box's paragraph lands inside the one that holds the box: "a", then the box's
        // "@¶", then the outer "¶".
        std::string text;
        uint8_t kind;
    } cases[] = {
        {"drawing of a read choice",
         alternate("wp14", "xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/"
                           "wordprocessingDrawing\""),
         "@¶", gkSvg},
        {"VML picture of the fallback",
         alternate("wps", "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
                          "wordprocessingShape\""),
         "@¶", gkPng},
        {"fallback blip fill under another prefix",
         WPar(WRun("<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/><a:graphic>"
                   "<a:graphicData><pic:pic>" +
                   blipFills + "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>")),
         "@¶", gkPng},
        {"picture in a VML text box",
         WPar(WText("a") +
              WRun("<w:pict><v:shape><v:textbox><w:txbxContent>" + WPar(WRun(drawing)) +
                   "</w:txbxContent></v:textbox></v:shape></w:pict>")),
         "a@¶¶", gkSvg},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        auto doc = Open(Package(c.body), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(MainText(*doc), c.text);
        // Also proves that the two forms did not both become shapes.
        const TShape *shape = OnlyShape(*doc);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->Picture().ImageKind, c.kind);
    }
}

// The bullet is reached through a chain of ids: list 1 names definition 1, whose level 0 names
// picture bullet 0, whose image data names "rPng". That id is resolved in the relationships of the
// numbering part, so the test adds them; those of the document part do not serve another part.
TEST_F(DocxPicturesTest, PictureBulletOfAListLevel)
{
    // The paragraph names no list, so the bullet is looked for in the document's lists and not
    // through the paragraph.
    DocxTestPackage package = Package(WPar(WText("a")));
    package.Numbering =
        "<w:numPicBullet w:numPicBulletId=\"0\"><w:pict><v:shape style=\"width:9pt;height:9pt\">"
        "<v:imagedata r:id=\"rPng\"/></v:shape></w:pict></w:numPicBullet>"
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlPicBulletId w:val=\"0\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>";
    package.Parts.push_back(
        {"word/_rels/numbering.xml.rels", DocxRelationships({{"rPng", "media/a.png"}})});
    auto doc = Open(package);
    ObjectHandle bullet = kNoHandle;
    for (ObjectHandle h = 1; h <= doc->ListHandleCount(); ++h)
        if (const TAutoList *list = doc->List(h);
            list && list->Levels[0].PictureBullet != kNoHandle)
            bullet = list->Levels[0].PictureBullet;
    // Stops here when no level has a bullet, so that the shape is not asked for with kNoHandle.
    ASSERT_NE(bullet, kNoHandle);
    ASSERT_TRUE(doc->Shape(bullet));
    // 9pt is 180 twips, and 180 of 1440 is 12.5 %, which is rounded up to 13.
    EXPECT_EQ(doc->Shape(bullet)->Props.ScaleX, 13);
}

} // namespace
