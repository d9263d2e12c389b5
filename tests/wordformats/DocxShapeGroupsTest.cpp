// Pictures inside DrawingML shape groups: each member picture of an anchored group floats
// on its own at the anchor's position, moved by its offset mapped through every group's
// child space onto the drawing's extent.
#include "DocxBodyTestSupport.h"

#include "document/shapes/TShape.h"

namespace {

using DocxShapeGroupsTest = DocxLoadTest;

// Offset and extent are passed as ready attribute text, so a test can write any number, even one
// at the 64-bit limits. The child argument is for groups, which may add a child space.
std::string Xfrm(const std::string &off, const std::string &ext, const std::string &child = "")
{
    return "<a:xfrm><a:off " + off + "/><a:ext " + ext + "/>" + child + "</a:xfrm>";
}

// The child space is the coordinate system of a group's members: the corner chOff maps to the
// group's own corner, and chExt is stretched or shrunk to the group's extent.
std::string ChildSpace(const std::string &off, const std::string &ext)
{
    return "<a:chOff " + off + "/><a:chExt " + ext + "/>";
}

// The relationship id picks the image, rPng or rSvg from Package. An empty xfrm gives a picture
// without a box.
std::string Picture(const std::string &rel, const std::string &xfrm)
{
    return "<pic:pic><pic:blipFill><a:blip r:embed=\"" + rel + "\"/></pic:blipFill><pic:spPr>" +
           xfrm + "</pic:spPr></pic:pic>";
}

// The outermost group and a nested one differ in their tag alone, wpg:wgp against wpg:grpSp, so
// one helper builds both.
std::string Group(const std::string &tag, const std::string &xfrm, const std::string &members)
{
    return "<" + tag + "><wpg:grpSpPr>" + xfrm + "</wpg:grpSpPr>" + members + "</" + tag + ">";
}

// A drawing of 2880 by 1440 twips, 1000 twips from the page's left and 500 below the
// paragraph, behind the text.
std::string DrawingElement(const std::string &frame, const std::string &group)
{
    // Sizes are in EMU, 635 to a twip: 1828800 / 635 = 2880 and 914400 / 635 = 1440 for the
    // extent, 635000 / 635 = 1000 and 317500 / 635 = 500 for the offsets. The frame is the
    // element's name, anchor or inline, and has to match in both tags.
    return "<w:drawing><wp:" + frame +
           " behindDoc=\"1\"><wp:extent cx=\"1828800\" cy=\"914400\"/>"
           "<wp:positionH relativeFrom=\"page\"><wp:posOffset>635000</wp:posOffset>"
           "</wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>"
           "317500</wp:posOffset></wp:positionV><wp:wrapNone/><a:graphic><a:graphicData>" +
           group + "</a:graphicData></a:graphic></wp:" + frame + "></w:drawing>";
}

// Puts the drawing into a run and paragraph of its own. Tests that wrap the drawing in something
// else inside the run use DrawingElement directly.
std::string Drawing(const std::string &frame, const std::string &group)
{
    return WPar(WRun(DrawingElement(frame, group)));
}

// The two images have different kinds, so a test can tell from ImageKind which one was read.
DocxTestPackage Package(const std::string &body)
{
    DocxTestPackage package;
    package.Body = body;
    package.Parts = {{"word/media/a.png", DocxTestPng(96, 96)},
                     {"word/media/b.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" "
                      "height=\"96\"><rect width=\"96\" height=\"96\"/></svg>"}};
    package.DocumentRels = {{"rPng", "media/a.png"}, {"rSvg", "media/b.svg"}};
    return package;
}

// The group's child space is twice the drawing's extent, from (100000, 200000): members
// land at half their offsets from that corner. The nested group takes the drawing's lower
// left quarter with a child space of 100 by 100.
TEST_F(DocxShapeGroupsTest, MemberPicturesFloatAtTheirMappedBoxes)
{
    // Traced through both groups: the offset from the outer corner is (0, 914400), halved to (0,
    // 457200) EMU or (0, 720) twips, and the box is 1440 by 720 twips. The picture takes the right
    // half and upper half of the 100 by 100 space, so it starts 720 further right and measures 720
    // by 360. With the anchor at (1000, 500) that gives 1720, 1220, 2440, 1580.
    const std::string nested =
        Group("wpg:grpSp",
              Xfrm("x=\"100000\" y=\"1114400\"", "cx=\"1828800\" cy=\"914400\"",
                   ChildSpace("x=\"0\" y=\"0\"", "cx=\"100\" cy=\"100\"")),
              Picture("rPng", Xfrm("x=\"50\" y=\"0\"", "cx=\"50\" cy=\"50\"")));
    // The SVG lies (1828800, 914400) from the child corner, halved to (1440, 720) twips, so it
    // starts at (2440, 1220). The plain shape between the pictures covers the whole group but
    // holds no picture and must add nothing.
    const std::string group = Group(
        "wpg:wgp",
        Xfrm("x=\"0\" y=\"0\"", "cx=\"1828800\" cy=\"914400\"",
             ChildSpace("x=\"100000\" y=\"200000\"", "cx=\"3657600\" cy=\"1828800\"")),
        Picture("rPng", Xfrm("x=\"100000\" y=\"200000\"", "cx=\"1828800\" cy=\"914400\"")) +
            "<wps:wsp><wps:spPr>" +
            Xfrm("x=\"100000\" y=\"200000\"", "cx=\"3657600\" cy=\"1828800\"") +
            "</wps:spPr></wps:wsp>" +
            Picture("rSvg", Xfrm("x=\"1928800\" y=\"1114400\"", "cx=\"1828800\" cy=\"914400\"")) +
            nested);
    bool ok = false;
    auto doc = Open(Package(Drawing("anchor", group)), &ok);
    ASSERT_TRUE(ok);
    // The three pictures stand as separate shape codes in the one paragraph that held the drawing.
    EXPECT_EQ(MainText(*doc), "{s}{s}{s}¶");
    const struct
    {
        ShapeRect rect;
        uint8_t kind;
        // Percent of the natural size: the first box is 1440 by 720 twips, so 100 and 50; the
        // nested one is 720 by 360, so 50 and 25.
        int32_t scaleX, scaleY; // of a 1440-twip picture
    } expected[] = {
        {{1000, 500, 2440, 1220}, gkPng, 100, 50},
        {{2440, 1220, 3880, 1940}, gkSvg, 100, 50},
        {{1720, 1220, 2440, 1580}, gkPng, 50, 25},
    };
    ASSERT_EQ(doc->ShapeHandleCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Shape handles start at 1, hence i + 1. They are expected in document order, with the
        // nested group's picture last.
        const TShape *shape = doc->Shape(i + 1);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->Props.Rect, expected[i].rect);
        EXPECT_EQ(shape->Picture().ImageKind, expected[i].kind);
        // Scales are compared for the PNG pictures; for the SVG the box and the kind are what is
        // checked.
        if (expected[i].kind == gkPng) {
            EXPECT_EQ(shape->Props.ScaleX, expected[i].scaleX);
            EXPECT_EQ(shape->Props.ScaleY, expected[i].scaleY);
        }
        // Wrap, behind-text and references are the drawing's.
        EXPECT_EQ(shape->Props.WrapKind, kWrapNone);
        EXPECT_EQ(shape->Props.GetProp(kSpBehindDocument), 1);
        // The horizontal reference is the page, expected as 1, and the vertical one the paragraph,
        // expected as 2.
        EXPECT_EQ(shape->Props.GetProp(kSpPosRelH), 1);
        EXPECT_EQ(shape->Props.GetProp(kSpPosRelV), 2);
    }
}

// A missing xfrm at any level, or an inline frame, drops the picture without failing the read. The
// last two cases do place one picture: they are there for the arithmetic, where a zero extent
// would be a zero divisor and stretching a space of one EMU to the drawing's width would leave the
// 64-bit range.
TEST_F(DocxShapeGroupsTest, GroupsThatCannotBePlacedAddNothing)
{
    // Used both as the box of the group and as that of its picture. It has no child space of its
    // own.
    const std::string space = Xfrm("x=\"0\" y=\"0\"", "cx=\"100\" cy=\"100\"");
    const std::string picture = Picture("rPng", space);
    const struct
    {
        const char *what;
        std::string body;
        int32_t pictures;
    } cases[] = {
        {"an inline group", Drawing("inline", Group("wpg:wgp", space, picture)), 0},
        {"a group without its xfrm", Drawing("anchor", Group("wpg:wgp", "", picture)), 0},
        {"a member without its xfrm",
         Drawing("anchor", Group("wpg:wgp", space, Picture("rPng", ""))), 0},
        {"a nested group without its xfrm",
         Drawing("anchor", Group("wpg:wgp", space, Group("wpg:grpSp", "", picture))), 0},
        {"a child space without extent and offsets at the 64-bit limits",
         Drawing("anchor",
                 Group("wpg:wgp", Xfrm("x=\"0\" y=\"0\"", "cx=\"0\" cy=\"0\""),
                       Picture("rPng", Xfrm("x=\"-9223372036854775808\" y=\"9223372036854775807\"",
                                            "cx=\"9223372036854775807\" cy=\"1\"")))),
         1},
        {"a child space of one EMU and offsets at the 64-bit limits",
         Drawing("anchor",
                 Group("wpg:wgp", space,
                       Group("wpg:grpSp",
                             Xfrm("x=\"0\" y=\"0\"", "cx=\"100\" cy=\"100\"",
                                  ChildSpace("x=\"0\" y=\"0\"", "cx=\"1\" cy=\"1\"")),
                             Picture("rPng", Xfrm("x=\"-9223372036854775808\" y=\"0\"",
                                                  "cx=\"9223372036854775807\" cy=\"1\""))))),
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        auto doc = Open(Package(c.body), &ok);
        ASSERT_TRUE(ok);
        // The number of shapes is checked and not their boxes, so no particular result is fixed
        // for the extreme offsets.
        EXPECT_EQ(doc->ShapeHandleCount(), c.pictures);
    }
}

// Writers offer a group as a choice requiring its namespace, with a VML fallback; the
// choice is read, so the fallback's picture (the SVG here) is not.
TEST_F(DocxShapeGroupsTest, AGroupChoiceIsReadOverItsVmlFallback)
{
    const std::string group =
        Group("wpg:wgp", Xfrm("x=\"0\" y=\"0\"", "cx=\"100\" cy=\"100\""),
              Picture("rPng", Xfrm("x=\"0\" y=\"0\"", "cx=\"100\" cy=\"100\"")));
    // DrawingElement is used instead of Drawing because the alternate content already stands
    // inside a run.
    const std::string body = WPar(WRun(
        "<mc:AlternateContent><mc:Choice Requires=\"wpg\" "
        "xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\">" +
        DrawingElement("anchor", group) +
        "</mc:Choice><mc:Fallback><w:pict><v:shape style=\"width:72pt;height:72pt\">"
        "<v:imagedata r:id=\"rSvg\"/></v:shape></w:pict></mc:Fallback></mc:AlternateContent>"));
    bool ok = false;
    auto doc = Open(Package(body), &ok);
    ASSERT_TRUE(ok);
    // Exactly one shape shows that the two branches are not both read; the kind below shows which
    // one was.
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    EXPECT_EQ(doc->Shape(1)->Picture().ImageKind, gkPng);
    // Without a child space, the picture's 100 by 100 box fills the group's 100 by 100 box, and
    // the group fills the drawing: 1000 + 2880 = 3880 and 500 + 1440 = 1940.
    EXPECT_EQ(doc->Shape(1)->Props.Rect, (ShapeRect{1000, 500, 3880, 1940}));
}

} // namespace
