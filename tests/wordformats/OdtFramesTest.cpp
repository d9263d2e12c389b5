// Pictures of draw:frame: inline when anchored as a character, floating where the frame and
// its graphic style chain place them otherwise, and a picture in a text box placed with the
// box; the corpus pictures laid out where the frame says.
#include "OdtTestSupport.h"

#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/TBitmap.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"
#include "platform/LittleEndian.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/support/Corpus.h"
#include "tools/qmrtool/RenderCommand.h"

#include <fstream>

namespace {

// Builds small ODT packages around a draw:frame, loads them, and compares the shape that comes out
// with what the frame's attributes and graphic style chain ask for. String helpers write the XML,
// the first fixture joins it with a shared set of common styles and a picture, and PictureIn finds
// the resulting shape again through the paragraph's codes. The second fixture opens corpus files
// instead and paginates them, so that its tests can compare the picture's final rectangle with the
// page and the caption. Lengths are in twips, 1440 to the inch, unless marked otherwise.
constexpr int32_t kInch = 1440;
// These must match the svg:width of 1in and svg:height of 0.5in that PictureFrame writes: 1440 by
// 720 twips. The expected rectangles and sizes are built from them.
constexpr int32_t kPictureWidth = kInch;
constexpr int32_t kPictureHeight = kInch / 2;

// The parents the frames' automatic styles name: the one as files have it, and one that
// says nothing. A paragraph style of the same name as the automatic graphic style must not
// be taken for it.
const std::string kCommonStyles =
    "<style:style style:name=\"Graphics\" style:family=\"graphic\"><style:graphic-properties "
    "text:anchor-type=\"paragraph\" svg:x=\"0cm\" svg:y=\"0cm\" style:wrap=\"none\" "
    "style:vertical-pos=\"top\" style:vertical-rel=\"paragraph\" style:horizontal-pos=\"center\" "
    "style:horizontal-rel=\"paragraph\"/></style:style>"
    "<style:style style:name=\"Plain\" style:family=\"graphic\"/>"
    "<style:style style:name=\"Loop1\" style:family=\"graphic\" "
    "style:parent-style-name=\"Loop2\"/>"
    "<style:style style:name=\"Loop2\" style:family=\"graphic\" "
    "style:parent-style-name=\"Loop1\"><style:graphic-properties text:anchor-type=\"paragraph\" "
    "style:wrap=\"parallel\"/></style:style>";

// The file's bytes unchanged, ready to be a package entry. A file that does not open gives an
// empty string here and no error.
std::string Bmp()
{
    // Binary mode keeps line-end bytes inside the pixel data from being translated on platforms
    // that do so.
    std::ifstream picture(QM_TEST_DATA_DIR "/pictures/bmp-24.bmp", std::ios::binary);
    return {std::istreambuf_iterator<char>(picture), {}};
}

// Writes two styles under one name, the paragraph style first and without a parent, so a lookup
// that ignores the family would meet the wrong one. The properties go unescaped into the tag of
// the graphic style, so they must be whole attributes such as style:wrap="left", or empty.
std::string AutomaticStyle(const std::string &name, const std::string &parent,
                           const std::string &properties)
{
    return "<style:style style:name=\"" + name + "\" style:family=\"paragraph\"/>" +
           "<style:style style:name=\"" + name + "\" style:family=\"graphic\" " +
           "style:parent-style-name=\"" + parent + "\"><style:graphic-properties " + properties +
           "/></style:style>";
}

// The attributes are pasted into the start tag beside the style name and the size, so they must
// not repeat those: a doubled attribute is not well-formed XML. The picture's reference has to
// name the entry that LoadWithPicture adds to the package.
std::string PictureFrame(const std::string &style, const std::string &attributes)
{
    return "<draw:frame draw:style-name=\"" + style + "\" " + attributes +
           " svg:width=\"1in\" svg:height=\"0.5in\"><draw:image "
           "xlink:href=\"Pictures/x.bmp\"/></draw:frame>";
}

// The paragraph's picture: the shape its kind-7 field carries when it floats, the one of
// its picture code when it stands inline.
struct PlacedPicture
{
    // Stays kNoHandle when the paragraph has no picture; tests check for that before they look the
    // shape up.
    ObjectHandle Handle = kNoHandle;
    bool Floating = false;
};

// Returns the first picture in text order and ignores later ones. An icObject code holds the
// shape's handle itself, while an icFieldBegin code holds a field's handle, so the floating case
// takes one more step through the document.
PlacedPicture PictureIn(const TDoc &doc, const TPar &par)
{
    ParTextItem item;
    // The loop has no step of its own: NextTextItem moves pos past the item it reads and ends the
    // loop by returning false.
    for (int32_t pos = 0; NextTextItem(par.Text(), pos, item);) {
        if (item.IsCode && item.Code == icObject)
            return {static_cast<ObjectHandle>(item.Value), false};
        if (item.IsCode && item.Code == icFieldBegin) {
            const TField *field = doc.Field(static_cast<ObjectHandle>(item.Value));
            // Fields of other kinds may stand before the picture, so a field that is missing or
            // not fkShape is passed over and the search goes on.
            if (field && field->Kind == fkShape)
                return {field->Shape, true};
        }
    }
    return {};
}

class OdtFramesTest : public OdtReadTest
{
protected:
    // Body and automatic styles come from the test; the common styles are the same for each
    // caller, so an automatic style can name Graphics, Plain or Loop1 as its parent and find it
    // there. The picture is stored under the name PictureFrame refers to.
    std::unique_ptr<TDoc> LoadWithPicture(const std::string &body, const std::string &automatic)
    {
        OdtParts parts;
        parts.body = body;
        parts.automatic = automatic;
        parts.styles = kCommonStyles;
        parts.extra = {{"Pictures/x.bmp", Bmp()}};
        return Load(parts);
    }
};

// Each case makes one frame in one paragraph and gives the placement expected of it. What a case
// leaves out keeps the defaults below, so a row shows only where it departs from them.
TEST_F(OdtFramesTest, TheAnchorAndTheStyleChainPlaceThePicture)
{
    struct Case
    {
        const char *what;
        std::string frame;      // attributes of the frame besides its style and size
        std::string parent;     // of the automatic style
        std::string properties; // of the automatic style
        bool floating;
        // The defaults from here on are what the Graphics parent gives by itself: no text beside
        // the picture, centred in the column, at the top of the paragraph. The first case, with an
        // empty automatic style, tests just that.
        int32_t wrapKind = kWrapTopBottom;
        int32_t wrapSide = kWrapSideBoth;
        int32_t posH = kPosCentre, relH = kRelColumn;
        // The vertical place uses the same constants as the horizontal one: top is expected as
        // kPosLeft, bottom as kPosRight, and the paragraph as kRelColumn.
        int32_t posV = kPosLeft, relV = kRelColumn;
        // Left, top, right and bottom, with the offset included. An offset of 1in and 0.5in gives
        // 1440, 720, 2880, 1440; a picture that is aligned rather than offset starts at 0, 0.
        ShapeRect rect{0, 0, kPictureWidth, kPictureHeight};
        bool behind = false;
        // The 0.1in margin is 144 twips, multiplied by kEmuPerTwip for the comparison.
        int32_t leftDistance = 0; // EMU
    };
    // A frame with an empty attribute string has no anchor of its own and must take the one its
    // style chain gives. In the last case the chain runs from fr1 to Loop1 to Loop2 and back to
    // Loop1: the walk has to stop there, yet still use the paragraph anchor and the parallel wrap
    // it met in Loop2. No style in that chain states a position, so an absolute one at offset zero
    // is expected.
    const Case cases[] = {
        {"the parent's centred place in the paragraph", "text:anchor-type=\"paragraph\"",
         "Graphics", "", true},
        {"the frame's own anchor as a character beats the style's", "text:anchor-type=\"as-char\"",
         "Graphics", "", false},
        {"no anchor anywhere stays inline", "", "Plain", "", false},
        {"a character anchor at offsets from the text area and the line",
         "text:anchor-type=\"char\" svg:x=\"1in\" svg:y=\"0.5in\"", "Graphics",
         "style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page-content\" "
         "style:vertical-pos=\"from-top\" style:vertical-rel=\"line\" style:wrap=\"parallel\"",
         true, kWrapSquare, kWrapSideBoth, kPosAbsolute, kRelMargin, kPosAbsolute, kRelCharacter,
         ShapeRect{kInch, kInch / 2, 2 * kInch, kInch}},
        {"a page anchor without references takes the page",
         "text:anchor-type=\"page\" svg:x=\"2in\" svg:y=\"3in\"", "Plain", "", true, kWrapTopBottom,
         kWrapSideBoth, kPosAbsolute, kRelPage, kPosAbsolute, kRelPage,
         ShapeRect{2 * kInch, 3 * kInch, 3 * kInch, 3 * kInch + kPictureHeight}},
        {"right in the right margin area, at the bottom of the page",
         "text:anchor-type=\"paragraph\"", "Graphics",
         "style:horizontal-pos=\"right\" style:horizontal-rel=\"page-end-margin\" "
         "style:vertical-pos=\"bottom\" style:vertical-rel=\"page\"",
         true, kWrapTopBottom, kWrapSideBoth, kPosRight, kRelRightMarginArea, kPosRight, kRelPage},
        {"running through in the background is behind the text", "", "Graphics",
         "style:wrap=\"run-through\" style:run-through=\"background\"", true, kWrapNone,
         kWrapSideBoth, kPosCentre, kRelColumn, kPosLeft, kRelColumn,
         ShapeRect{0, 0, kPictureWidth, kPictureHeight}, true},
        {"running through in front is no wrap", "", "Graphics", "style:wrap=\"run-through\"", true,
         kWrapNone},
        {"a dynamic wrap takes the larger side", "", "Graphics", "style:wrap=\"dynamic\"", true,
         kWrapSquare, kWrapSideLarger},
        {"a wrap on the left leaves text on the left only", "", "Graphics", "style:wrap=\"left\"",
         true, kWrapSquare, kWrapSideLeft},
        // The model keeps tight wraps behind the text.
        {"a contour wrap is tight", "", "Graphics",
         "style:wrap=\"parallel\" style:wrap-contour=\"true\"", true, kWrapTight, kWrapSideBoth,
         kPosCentre, kRelColumn, kPosLeft, kRelColumn,
         ShapeRect{0, 0, kPictureWidth, kPictureHeight}, true},
        {"margins are the wrap distances", "", "Graphics",
         "fo:margin-left=\"0.1in\" fo:margin-right=\"10%\"", true, kWrapTopBottom, kWrapSideBoth,
         kPosCentre, kRelColumn, kPosLeft, kRelColumn,
         ShapeRect{0, 0, kPictureWidth, kPictureHeight}, false, kInch / 10 * kEmuPerTwip},
        {"a parent loop ends", "", "Loop1", "", true, kWrapSquare, kWrapSideBoth, kPosAbsolute,
         kRelColumn, kPosAbsolute, kRelColumn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The letters on both sides show that the frame neither splits the paragraph nor leaves a
        // character of its own in the text.
        auto doc = LoadWithPicture("<text:p>a" + PictureFrame("fr1", c.frame) + "b</text:p>",
                                   AutomaticStyle("fr1", c.parent, c.properties));
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->MainCount(), 1);
        const PlacedPicture picture = PictureIn(*doc, *doc->ParagraphAt(0));
        ASSERT_NE(picture.Handle, kNoHandle);
        // An assertion, because the checks below differ for the two kinds; a mismatch ends the
        // whole test, so the cases after it do not run.
        ASSERT_EQ(picture.Floating, c.floating);
        const TShapeProps &props = doc->Shape(picture.Handle)->Props;
        // An inline picture has no position, side or distance to compare, so its wrap kind is the
        // last thing checked.
        if (!c.floating) {
            EXPECT_EQ(props.WrapKind, kWrapInline);
            continue;
        }
        EXPECT_EQ(Paragraphs(*doc), std::vector<std::string>{"ab"}) << "the anchor is no text";
        EXPECT_EQ(props.WrapKind, c.wrapKind);
        EXPECT_EQ(props.WrapSide, c.wrapSide);
        EXPECT_EQ(props.GetProp(kSpPosH), c.posH);
        EXPECT_EQ(props.GetProp(kSpPosRelH), c.relH);
        EXPECT_EQ(props.GetProp(kSpPosV), c.posV);
        EXPECT_EQ(props.GetProp(kSpPosRelV), c.relV);
        EXPECT_EQ(props.Rect, c.rect);
        EXPECT_EQ(props.GetProp(kSpBehindDocument), c.behind ? 1 : 0);
        EXPECT_EQ(props.GetProp(kSpWrapDistLeft), c.leftDistance);
        // Holds for the margin case too: its right margin is 10%, a percentage and not a length,
        // and must leave the distance at zero.
        EXPECT_EQ(props.GetProp(kSpWrapDistRight), 0);
    }
}

// The 9 x 7 pixel picture in a frame of 1 x 0.5 inch is shown at the frame's size, though
// no scale up to 1000 % reaches its width from the picture's own.
TEST_F(OdtFramesTest, APictureIsShownAtItsFramesSize)
{
    auto doc = LoadWithPicture("<text:p>" + PictureFrame("fr1", "text:anchor-type=\"as-char\"") +
                                   "</text:p>",
                               AutomaticStyle("fr1", "Plain", ""));
    ASSERT_TRUE(doc);
    const PlacedPicture picture = PictureIn(*doc, *doc->ParagraphAt(0));
    ASSERT_NE(picture.Handle, kNoHandle);
    const TShapeProps &props = doc->Shape(picture.Handle)->Props;
    // The scales are percentages, so the natural width times the scale has to come to 144000 for a
    // shown width of 1440. The test fixes only this product and leaves open how the loader divides
    // it between natural size and scale.
    EXPECT_EQ(props.NaturalWidth * props.ScaleX / 100, kPictureWidth);
    EXPECT_EQ(props.NaturalHeight * props.ScaleY / 100, kPictureHeight);
}

// A metafile whose first record after its header resets the clip region, as the pictures
// that stand for embedded objects begin: a region record without region data.
std::string MetafileResettingTheClip()
{
    std::ifstream in(QM_TEST_DATA_DIR "/pictures/mf-shapes.emf", std::ios::binary);
    std::string emf{std::istreambuf_iterator<char>(in), {}};
    // Byte offsets into the header record that opens the file. As the header starts at byte 0, its
    // own size is also the offset of the record after it.
    constexpr size_t kHeaderSizeAt = 4, kBytesAt = 48, kRecordsAt = 52;
    // The length is given because the record contains zero bytes: taken as a plain C string it
    // would end after its first byte.
    const std::string reset("\x4B\0\0\0\x10\0\0\0\0\0\0\0\x05\0\0\0", 16);
    emf.insert(platform::ReadLittleEndian32(emf.data() + kHeaderSizeAt), reset);
    // Written after the insertion, so that the size counts the 16 new bytes; the record count
    // below grows by one for the same reason. data() is asked for again because the insertion may
    // have moved the buffer.
    platform::WriteLittleEndian32(emf.data() + kBytesAt, uint32_t(emf.size()));
    platform::WriteLittleEndian32(emf.data() + kRecordsAt,
                                  platform::ReadLittleEndian32(emf.data() + kRecordsAt) + 1);
    return emf;
}

// An embedded object is shown by its replacement picture, a metafile under a name without
// an extension, at the frame's size.
TEST_F(OdtFramesTest, AnObjectIsShownByItsReplacementPicture)
{
    OdtParts parts;
    parts.body = "<text:p><draw:frame draw:style-name=\"fr1\" draw:name=\"Object1\" "
                 "text:anchor-type=\"as-char\" svg:width=\"1in\" svg:height=\"0.5in\">"
                 "<draw:object xlink:href=\"./Object 1\"/><draw:image "
                 "xlink:href=\"./ObjectReplacements/Object 1\"/></draw:frame></text:p>";
    parts.automatic = AutomaticStyle("fr1", "Plain", "");
    parts.styles = kCommonStyles;
    // The entry names lack the leading "./" of the references in the body, so the loader has to
    // drop it to find the picture. The object's own content is an empty element that has nothing
    // to show.
    parts.extra = {{"Object 1/content.xml", "<office:document-content/>"},
                   {"ObjectReplacements/Object 1", MetafileResettingTheClip()}};
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    const PlacedPicture picture = PictureIn(*doc, *doc->ParagraphAt(0));
    ASSERT_NE(picture.Handle, kNoHandle);
    TShape &shape = *doc->Shape(picture.Handle);
    EXPECT_EQ(shape.Picture().ImageKind, gkMetafile);
    EXPECT_EQ(shape.Props.NaturalWidth * shape.Props.ScaleX / 100, kPictureWidth);
    EXPECT_FALSE(shape.Picture().RenderToBitmap().Empty()) << "the picture draws";
}

// The text box's paragraph follows the one the box stands in and anchors the picture, which
// takes the box's horizontal place; the caption beside the picture stays in that paragraph.
TEST_F(OdtFramesTest, APictureInATextBoxTakesTheBoxPlace)
{
    struct Case
    {
        const char *what;
        std::string box; // graphic properties of the box's style
        int32_t posH;
        // For a box at an offset the two offsets add up: 1in of the box and 0.1in of the picture
        // make 1440 + 144 = 1584 twips. In a centred box the picture's own 0.1in is dropped and
        // the left edge stays 0.
        int32_t left;
    };
    const Case cases[] = {
        {"a centred box", "style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph\"",
         kPosCentre, 0},
        {"a box at an offset", "style:horizontal-pos=\"from-left\" svg:x=\"1in\"", kPosAbsolute,
         kInch + kInch / 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The box and the picture have separate automatic styles, and the picture's asks for
        // from-left in both cases. A centred result can therefore come only from the box.
        auto doc = LoadWithPicture(
            "<text:p>before<draw:frame draw:style-name=\"box\" text:anchor-type=\"paragraph\" "
            "svg:width=\"1in\"><draw:text-box><text:p>" +
                PictureFrame("pic", "text:anchor-type=\"paragraph\" svg:x=\"0.1in\"") +
                "Caption</text:p></draw:text-box></draw:frame></text:p>",
            AutomaticStyle("box", "Plain", c.box) +
                AutomaticStyle("pic", "Plain",
                               "style:horizontal-pos=\"from-left\" "
                               "style:horizontal-rel=\"paragraph-content\""));
        ASSERT_TRUE(doc);
        EXPECT_EQ(Paragraphs(*doc), (std::vector<std::string>{"before", "Caption"}));
        // Paragraph 1 is the one from inside the box; paragraph 0 holds the text before it.
        const PlacedPicture picture = PictureIn(*doc, *doc->ParagraphAt(1));
        ASSERT_TRUE(picture.Floating);
        const TShapeProps &props = doc->Shape(picture.Handle)->Props;
        EXPECT_EQ(props.GetProp(kSpPosH), c.posH);
        EXPECT_EQ(props.GetProp(kSpPosRelH), kRelColumn);
        EXPECT_EQ(props.Rect.Left, c.left);
    }
}

// The model shows no floating picture in a note: a note's picture stays in its text.
TEST_F(OdtFramesTest, APictureOfANoteStaysInline)
{
    // The frame and its Graphics parent both ask for a paragraph anchor, which floats the picture
    // in the body text, so only its place in the note can keep it inline.
    auto doc = LoadWithPicture("<text:p>a<text:note text:note-class=\"footnote\"><text:note-body>"
                               "<text:p>n" +
                                   PictureFrame("fr1", "text:anchor-type=\"paragraph\"") +
                                   "</text:p></text:note-body></text:note></text:p>",
                               AutomaticStyle("fr1", "Graphics", ""));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    // Handles count from 1, so with a single shape in the document this is the note's picture,
    // reached without walking the note's paragraphs.
    EXPECT_EQ(doc->Shape(1)->Props.WrapKind, kWrapInline);
}

class OdtFramesLayoutTest : public OdtReadTest
{
protected:
    // The corpus file laid out with the services the program installs; nullptr when the
    // corpus is missing.
    std::unique_ptr<TDoc> LayOut(const char *name)
    {
        const std::filesystem::path path = CorpusFolder("odt") / name;
        if (!CorpusPresent(path))
            return nullptr;
        auto doc = NewDocumentWithoutWindow();
        // An expectation and not an assertion, as the ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_TRUE(OpenForRendering(*doc, path.string()));
        // The tests read pages, lines and placed rectangles, so the layout has to run to its end
        // before the document is handed out.
        PaginateAll(*doc);
        return doc;
    }

    // Gives nullptr when the document has no shape or several, so callers assert the result before
    // using it.
    static const TShape *OnlyPicture(const TDoc &doc)
    {
        EXPECT_EQ(doc.ShapeHandleCount(), 1);
        return doc.ShapeHandleCount() == 1 ? doc.Shape(1) : nullptr;
    }

    // Being a member, it exists before a test body calls LayOut and outlives the documents that
    // body holds.
    HeadlessDocumentServices services_;
};

TEST_F(OdtFramesLayoutTest, TheCentredPictureStandsInTheMiddleOfTheColumn)
{
    auto doc = LayOut("pandoc-odt-odt-image.odt");
    // Without the corpus the test ends here and passes with nothing checked.
    if (!doc)
        return;
    const TShape *shape = OnlyPicture(*doc);
    ASSERT_TRUE(shape && shape->Page);
    const TPageSetup &setup = doc->Sections().front()->PageSetup;
    // Half the width between the margins, moved right by the left margin to be measured from the
    // page's edge. A page 12240 wide with margins of 1440 gives 1440 + 9360 / 2 = 6120.
    const int32_t columnCentre =
        setup.LeftMargin + (setup.PageWidth - setup.LeftMargin - setup.RightMargin) / 2;
    const TRect placed = shape->PlacedRect;
    // Rules out an empty rectangle, whose centre would say nothing about the picture.
    EXPECT_GT(placed.Width(), 0);
    // One point of tolerance covers what the halvings and the layout round away.
    EXPECT_NEAR((placed.left + placed.right) / 2, columnCentre, kTwipsPerPoint);
}

TEST_F(OdtFramesLayoutTest, TheCaptionLiesBelowItsPicture)
{
    auto doc = LayOut("pandoc-odt-odt-imageWithCaption.odt");
    if (!doc)
        return;
    const TShape *shape = OnlyPicture(*doc);
    ASSERT_TRUE(shape && shape->Page && shape->AnchorPar);
    const TPar &caption = *shape->AnchorPar;
    // Makes sure that the anchor paragraph is the caption before its position is compared.
    EXPECT_NE(Text(caption).find(u"Image caption"), std::u16string::npos);
    ASSERT_FALSE(caption.Lines().empty());
    const TLine &line = *caption.Lines().front();
    ASSERT_TRUE(line.Box);
    // The line's top is relative to its box, so the origin of the box's text area is added before
    // it is compared with the picture's rectangle. Touching the picture's bottom edge is allowed.
    EXPECT_GE(TextAreaOrigin(*line.Box).y + line.Top, shape->PlacedRect.bottom);
}

} // namespace
