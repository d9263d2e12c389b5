// The Picture dialog's model on a laid-out document holding an inline and a floating picture:
// the values shown for pictures that differ, the enabled controls per wrap style, the wrap
// polygon traced for tight wrapping, the absolute position that leaves a picture in place
// (checked again after the change is applied and the page laid out anew), the scale floor
// with the aspect locked, and the information label.
#include "dialogs/format/PictureFormatModel.h"
#include "dialogs/format/TShpFormatForm.h"
#include "document/LayoutRebuild.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "editing/ShapeFormatting.h"
#include "forms/TUpDownEdit.h"
#include "foundation/text/NumberFormatting.h"
#include "layout/Pagination.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/support/GuiApp.h"
#include "tests/support/HexText.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A white 40 x 40 PNG with a black disc in its middle: its outline is no square.
const std::string &DiscPngHex()
{
    // The static runs the lambda on the first call and keeps the text, so the picture is drawn and
    // encoded once however many documents embed it.
    static const std::string hex = [] {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setBrush(Qt::black);
        p.drawEllipse(10, 10, 20, 20);
        // Painting has to end before the image is encoded, while the painter no longer holds the
        // image as its device.
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The length is passed explicitly because PNG data contains zero bytes, and a string built
        // from the pointer alone would stop at the first one.
        return HexText(std::string(bytes.constData(), size_t(bytes.size())));
    }();
    return hex;
}

// The goal size is 1440 x 720 twips although the bitmap is square. Unequal natural sides make a
// mix-up of width and height show in the expected numbers.
std::string Pict()
{
    return "{\\pict\\pngblip\\picw40\\pich40\\picwgoal1440\\pichgoal720 " + DiscPngHex() + "}";
}

// One shape property as RTF writes it. The value may itself be a group, which is how the picture
// data goes into "pib".
std::string Sp(const std::string &name, const std::string &value)
{
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

// Filler that makes the second paragraph long enough to have lines beside the floating picture.
std::string Words(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "words to flow round the picture ";
    return text;
}

// Holds one loaded document and the handles of its two pictures. A test calls Load first; until
// then doc is null and both handles are kNoHandle. Models built here work on copies of the shape
// properties, so the document changes only when a test performs an operation on it.
class PictureFormatModelTest : public LoadTest
{
protected:
    PictureFormatModelTest() { RegisterShapeOperationHandlers(); }

    // An inline picture in the first paragraph, a floating one centred on the margin in the
    // second.
    void Load(const std::string &floatingProps = Sp("posh", "2") + Sp("posrelh", "0"))
    {
        // The rectangle runs from 0 to 2880 and from 300 to 1740, so the picture is 2880 x 1440,
        // twice its natural size, and it loads with square wrapping.
        const std::string shp = "{\\shp{\\*\\shpinst\\shpleft0\\shptop300\\shpright2880"
                                "\\shpbottom1740\\shpwr2" +
                                Sp("shapeType", "75") + floatingProps + Sp("pib", Pict()) + "}}";
        doc = LoadMemory("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 Before " +
                         Pict() + " after.\\par " + Words(3) + shp + Words(12) + "\\par}");
        // Pagination gives the floating picture its PlacedRect, which the position test reads.
        PaginateAll(*doc);
        // Handles are tried from 1 until one has no shape. The wrap kind, not the order in the
        // text, decides which picture a handle belongs to.
        for (ObjectHandle h = 1; doc->Shape(h); ++h)
            (doc->Shape(h)->Props.WrapKind == kWrapInline ? inlineShape : floatingShape) = h;
        ASSERT_NE(inlineShape, kNoHandle);
        ASSERT_NE(floatingShape, kNoHandle);
    }

    TShape &Inline() { return *doc->Shape(inlineShape); }
    TShape &Floating() { return *doc->Shape(floatingShape); }
    // Shapes and properties are parallel lists: the properties at an index belong to the shape at
    // that index. The same order is found again in Items and EditedProps.
    PictureFormatModel ModelOf(std::vector<TShape *> shapes)
    {
        std::vector<TShapeProps> props;
        for (TShape *s : shapes)
            props.push_back(s->Props);
        return PictureFormatModel(shapes, props);
    }

    // A member rather than a statement in the constructor body, so the fonts are registered before
    // the members below it are made.
    struct Fonts
    {
        Fonts() { FontRegistryEnvironment::Ensure(); }
    } fonts;
    // Declared ahead of doc, so it is built earlier and destroyed later than the document.
    HeadlessDocumentServices services;
    std::unique_ptr<TDoc> doc;
    ObjectHandle inlineShape = kNoHandle, floatingShape = kNoHandle;
};

TEST_F(PictureFormatModelTest, MixedPicturesShowNoWrapStyleAndTheFloatingOnesPlace)
{
    // The left distance is given in EMU, 635 to the twip, so 254000 must be shown as 400.
    Load(Sp("posh", "2") + Sp("posrelh", "0") + Sp("dxWrapDistLeft", "254000"));
    const PictureFormatModel model = ModelOf({&Inline(), &Floating()});
    const PictureShownValues shown = model.Shown();
    const PictureEnabledControls enabled = model.Enabled();
    // An empty value means the pictures disagree. The controls go the other way: one is enabled as
    // soon as a picture in the selection can use it.
    EXPECT_FALSE(shown.WrapStyle) << "in line and square differ";
    EXPECT_TRUE(enabled.Position);
    EXPECT_TRUE(enabled.WrapSide && enabled.TopBottomDistance) << "a mixed kind";
    EXPECT_TRUE(enabled.ZoomToFit) << "one picture is in line";
    // An inline picture has no position of its own, so the axes show the floating one's values
    // unmixed. Its "posh" of 2 is shown as alignment 1, since the shown alignments count from 0.
    EXPECT_EQ(shown.Axes[paHorizontal].Absolute, false);
    EXPECT_EQ(shown.Axes[paHorizontal].Alignment, 1) << "centred";
    EXPECT_EQ(shown.Axes[paHorizontal].Relation, kRelMargin);
    EXPECT_EQ(shown.Distances[wdLeft], 400) << "254000 EMU";
    EXPECT_EQ(shown.Distances[wdTop], 0);
    // The picture is aligned on this axis, so the alignment box is live and the absolute edit is
    // not.
    EXPECT_TRUE(enabled.Alignment[paHorizontal]);
    EXPECT_FALSE(enabled.Absolute[paHorizontal]);
    EXPECT_EQ(model.Caption(), "Pictures (2)");

    const PictureFormatModel one = ModelOf({&Inline()});
    EXPECT_EQ(one.Shown().WrapStyle, pwsInLine);
    EXPECT_FALSE(one.Enabled().Position);
    EXPECT_EQ(one.Caption(), "Picture");
}

TEST_F(PictureFormatModelTest, EachWrapStyleSetsItsKindAndTheControlsItAllows)
{
    Load();
    struct Case
    {
        int32_t style;
        int32_t kind;
        bool behind, sides, topBottom;
    };
    // Behind and in front share kWrapNone and differ just in the behind-document property, so the
    // style shown has to be worked out from both. Tight and through wrapping set that property
    // too.
    const Case cases[] = {
        {pwsInLine, kWrapInline, false, false, false},
        {pwsSquare, kWrapSquare, false, true, true},
        {pwsTight, kWrapTight, true, true, false},
        {pwsThrough, kWrapThrough, true, true, false},
        {pwsTopAndBottom, kWrapTopBottom, false, false, true},
        {pwsBehind, kWrapNone, true, false, false},
        {pwsInFront, kWrapNone, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        // Each row starts again from the inline picture, so the step from inline to floating is
        // tested for each floating style and nothing remains from the row before.
        PictureFormatModel model = ModelOf({&Inline()});
        model.SetWrapStyle(c.style);
        const TShapeProps &props = model.Items().front().Props;
        EXPECT_EQ(props.WrapKind, c.kind);
        EXPECT_EQ(props.GetProp(kSpBehindDocument) != 0, c.behind);
        EXPECT_EQ(model.Shown().WrapStyle, c.style);
        EXPECT_EQ(model.Enabled().WrapSide, c.sides);
        EXPECT_EQ(model.Enabled().TopBottomDistance, c.topBottom);
        if (c.kind != kWrapInline) {
            // An inline picture needs no rectangle. On becoming floating it gets one, and its
            // width must be the 1440 twips the picture had in the line.
            EXPECT_NE(props.Rect.Right, kPropUnset) << "floating now";
            EXPECT_EQ(props.Rect.Right - props.Rect.Left, 1440) << "keeps its size";
        }
        EXPECT_TRUE(Inline().Props.WrapKind == kWrapInline) << "the shape itself unchanged";
    }
}

TEST_F(PictureFormatModelTest, TightTracesTheOutlineOnlyWhenNoPolygonWasDrawn)
{
    Load();
    PictureFormatModel model = ModelOf({&Floating()});
    // The traced polygon below proves something only if the picture starts without one.
    ASSERT_FALSE(model.Items().front().Props.HasCustomWrapPolygon());
    model.SetWrapStyle(pwsTight);
    const TShapeProps &traced = model.Items().front().Props;
    EXPECT_TRUE(traced.HasCustomWrapPolygon()) << "the disc's outline";

    TShapeProps drawn = Floating().Props;
    // A triangle is nothing that tracing a disc would give, so finding it unchanged shows that the
    // drawn polygon was kept.
    drawn.WrapPolygon = {{0, 0}, {21600, 0}, {10800, 21600}};
    // The triangle is passed in as properties alone; the shape in the document still has no
    // polygon.
    PictureFormatModel kept({&Floating()}, {drawn});
    kept.SetWrapStyle(pwsThrough);
    EXPECT_EQ(kept.Items().front().Props.WrapPolygon, drawn.WrapPolygon);
}

TEST_F(PictureFormatModelTest, AbsolutePositionLeavesThePictureWhereItWas)
{
    struct Case
    {
        const char *what;
        std::string props;
    };
    const Case cases[] = {
        {"centred on the margin", Sp("posh", "2") + Sp("posrelh", "0")},
        {"right of the page, bottom of the margin",
         Sp("posh", "3") + Sp("posrelh", "1") + Sp("posv", "3") + Sp("posrelv", "0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.props);
        // A copy, because the layout further down places the picture anew.
        const TRect before = Floating().PlacedRect;
        ASSERT_FALSE(before.IsEmpty());
        PictureFormatModel model = ModelOf({&Floating()});
        // Switching an axis to absolute turns the alignment into an offset that gives the same
        // place. Both axes then use kRelColumn as their relation, whatever the alignment was
        // measured from before.
        model.ChooseAbsolute(paHorizontal);
        model.ChooseAbsolute(paVertical);
        const TShapeProps &props = model.Items().front().Props;
        EXPECT_EQ(props.GetProp(kSpPosH), kPosAbsolute);
        EXPECT_EQ(props.GetProp(kSpPosRelH), kRelColumn);
        EXPECT_EQ(props.GetProp(kSpPosV), kPosAbsolute);
        EXPECT_EQ(props.GetProp(kSpPosRelV), kRelColumn);
        EXPECT_EQ(model.Shown().Axes[paHorizontal].Position, props.Rect.Left);

        // Re-expressed against the page, the place still holds.
        model.SetRelation(paHorizontal, kRelPage);
        // Writes the model's edited properties into the document. Until this point the shape still
        // has its old alignment, so its placement would prove nothing.
        ASSERT_TRUE(Perform(*doc, TFormatPictureShapesRequest{.Shapes = {floatingShape},
                                                              .Mode = sfmNewProperties,
                                                              .Props = model.EditedProps()}));
        // The new properties reach PlacedRect through a fresh layout followed by pagination;
        // without them the comparison would read the old rectangle.
        GetLayoutRebuild().RelayoutAll(*doc);
        PaginateAll(*doc);
        EXPECT_EQ(Floating().PlacedRect, before);
        EXPECT_EQ(Floating().Props.GetProp(kSpPosRelH), kRelPage);
    }
}

TEST_F(PictureFormatModelTest, SizeAndScaleFollowTheLockedAspect)
{
    Load();
    // Scales are relative to the natural size of 1440 x 720, not to the current one: 50 % of the
    // floating picture gives 720 x 360 although it starts at 2880 x 1440. With the aspect locked
    // the other side follows at 2 to 1. A width of 36 would be 2.5 %, below the floor of 5 %, so
    // it becomes 72 and the height 36.
    struct Case
    {
        const char *what;
        bool floating, locked;
        int32_t axis, value; // a width or height in twips; negative: a scale in percent
        int32_t width, height, scaleX, scaleY;
    };
    // The inline picture is 1440 x 720 at 100 %, the floating one 2880 x 1440 (200 %).
    const Case cases[] = {
        {"inline width, free", false, false, paHorizontal, 720, 720, 720, 50, 100},
        {"inline width, locked", false, true, paHorizontal, 720, 720, 360, 50, 50},
        {"inline height, locked", false, true, paVertical, 1440, 2880, 1440, 200, 200},
        {"inline width at the floor, locked", false, true, paHorizontal, 36, 72, 36, 5, 5},
        {"inline scale, locked", false, true, paHorizontal, -300, 4320, 2160, 300, 300},
        {"floating width, locked", true, true, paHorizontal, 1440, 1440, 720, 100, 100},
        {"floating height, free", true, false, paVertical, 720, 2880, 720, 200, 100},
        {"floating scale, locked", true, true, paVertical, -50, 720, 360, 50, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PictureFormatModel model = ModelOf({c.floating ? &Floating() : &Inline()});
        // Set before the size, because the size setters consult the lock to decide whether the
        // other side follows.
        model.SetLockAspect(c.locked);
        if (c.value < 0)
            model.SetScale(c.axis, -c.value);
        else if (c.axis == paHorizontal)
            model.SetWidth(c.value);
        else
            model.SetHeight(c.value);
        const PictureShownValues shown = model.Shown();
        EXPECT_EQ(shown.Width, c.width);
        EXPECT_EQ(shown.Height, c.height);
        EXPECT_EQ(shown.ScaleX, c.scaleX);
        EXPECT_EQ(shown.ScaleY, c.scaleY);
        EXPECT_EQ(shown.LockAspect, c.locked);
    }
}

TEST_F(PictureFormatModelTest, ZoomToFitAndDistancesReachOnlyThePicturesTheyConcern)
{
    Load();
    // The inline picture is item 0 and the floating one item 1, in the order given here.
    PictureFormatModel model = ModelOf({&Inline(), &Floating()});
    model.SetZoomToFit(true);
    model.SetDistance(wdTop, 144);
    model.SetWrapSide(kWrapSideLeft);
    const TShapeProps &inlineProps = model.Items()[0].Props;
    const TShapeProps &floatingProps = model.Items()[1].Props;
    EXPECT_TRUE(inlineProps.FitToTextWidth);
    EXPECT_FALSE(floatingProps.FitToTextWidth);
    // Distances are stored in EMU: 144 twips x 635 = 91440.
    EXPECT_EQ(floatingProps.GetProp(kSpWrapDistTop), 144 * kEmuPerTwip);
    // The inline picture must not get the property at all; a stored zero would fail here as well.
    EXPECT_FALSE(inlineProps.HasProp(kSpWrapDistTop));
    EXPECT_EQ(floatingProps.WrapSide, kWrapSideLeft);
    EXPECT_EQ(inlineProps.WrapSide, kWrapSideBoth);
    EXPECT_EQ(model.Shown().ZoomToFit, true) << "judged on the inline picture alone";
}

TEST_F(PictureFormatModelTest, TheInformationLabel)
{
    Load();
    const PictureFormatModel real = ModelOf({&Inline()});
    const PictureFacts &facts = real.Items().front().Facts;
    EXPECT_EQ(facts.FormatName, "PNG");
    EXPECT_GT(facts.DataSize, 0);
    // With one picture the label says "file size"; the word "Total" appears for several.
    EXPECT_EQ(real.InfoText(),
              "Graphic format: PNG\n\nGraphic file size: " + FormatIntSpaced(facts.DataSize) +
                  " bytes\n\nOriginal size in pixels: 40 x 40");

    // Makes an item with facts alone and no shape behind it, so the label can be tested for
    // formats and sizes the document does not contain.
    auto item = [](const char *format, int64_t size, bool bitmap, int32_t w, int32_t h) {
        PictureFormatItem i;
        i.Facts.FormatName = format;
        i.Facts.DataSize = size;
        i.Facts.Bitmap = bitmap;
        i.Facts.PixelWidth = w;
        i.Facts.PixelHeight = h;
        return i;
    };
    struct Case
    {
        const char *what;
        std::vector<PictureFormatItem> items;
        const char *text;
    };
    // Sizes are added up and grouped by spaces: 1000 + 234567 gives "235 567". Counts follow the
    // format names when there is more than one format. The pixel line needs bitmaps that all have
    // one size, so an EMF among them, or 5 x 5 beside 6 x 5, leaves the text ending in a blank
    // line.
    const Case cases[] = {
        {"two bitmaps of one size",
         {item("PNG", 1000, true, 1200, 800), item("PNG", 234567, true, 1200, 800)},
         "Graphic format: PNG\n\nTotal graphic file size: 235 567 bytes\n\n"
         "Original size in pixels: 1 200 x 800"},
        {"formats counted in the order met",
         {item("JPEG", 10, true, 5, 5), item("EMF", 20, false, 0, 0), item("JPEG", 30, true, 5, 5)},
         "Graphic formats: JPEG (2), EMF (1)\n\nTotal graphic file size: 60 bytes\n\n"},
        {"bitmaps of two sizes",
         {item("PNG", 1, true, 5, 5), item("PNG", 1, true, 6, 5)},
         "Graphic format: PNG\n\nTotal graphic file size: 2 bytes\n\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PictureFormatModel(c.items).InfoText(), c.text) << c.what;
}

// The view: a size typed in the measurement unit reaches the scales beside it, a wrap
// thumbnail enables what the style allows, and the edits show the new values.
TEST_F(PictureFormatModelTest, TheFormIsRefilledAfterEachChange)
{
    Load();
    // Qt needs its application object before a widget is created, so this precedes the form.
    EnsureGuiApp();
    TShpFormatForm form({&Inline()}, {Inline().Props});
    EXPECT_EQ(form.windowTitle(), "Picture");
    EXPECT_FALSE(form.SideBtns[kWrapSideBoth]->isEnabled());
    EXPECT_TRUE(form.ZoomToFitChk->isEnabled());
    EXPECT_FALSE(form.Axes[paHorizontal].AbsoluteBtn->isEnabled()) << "no floating picture";
    // A click toggles the box, so it is made only when the lock is not on yet.
    if (form.LockAspectChk->checkState() != Qt::Checked)
        form.LockAspectChk->click();
    // The form passes the new width to its model and then refills the other edits: 720 of 1440 is
    // 50 %, and the locked height falls from 720 to 360.
    form.WidthEdt->SetMeasure(720); // half the natural width
    EXPECT_EQ(form.ScaleXEdt->Value(), 50);
    EXPECT_EQ(form.ScaleYEdt->Value(), 50) << "the aspect is locked";
    EXPECT_EQ(form.HeightEdt->GetMeasure(), 360);

    // From here on the picture is floating, so the controls checked as disabled above must be
    // enabled, and zoom to fit, which concerns pictures in line, must be disabled.
    form.WrapBtns[pwsSquare]->click();
    EXPECT_EQ(form.Model().EditedProps().front().WrapKind, kWrapSquare);
    EXPECT_TRUE(form.SideBtns[kWrapSideBoth]->isEnabled());
    EXPECT_TRUE(form.SideBtns[kWrapSideBoth]->isChecked());
    EXPECT_FALSE(form.ZoomToFitChk->isEnabled());
    EXPECT_TRUE(form.Axes[paHorizontal].AbsoluteBtn->isEnabled());
    EXPECT_FALSE(form.DistanceEdts[wdLeft]->Blank());
    EXPECT_EQ(form.WidthEdt->GetMeasure(), 720) << "floating at the size it had";
    // Clicking a side button must reach the model's properties, not just change the look of the
    // button.
    form.SideBtns[kWrapSideLeft]->click();
    EXPECT_EQ(form.Model().EditedProps().front().WrapSide, kWrapSideLeft);
}

} // namespace
