// The object commands run through the command manager on opened documents: selecting,
// copying and deleting pictures, horizontal lines and drop caps; tight wrapping tracing a
// picture's outline once; why the picture commands are disabled; header rows that may not
// start below the table's top; formatting comparison; and the Format Brush check.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/format/TableCommands.h"
#include "app/commands/insert/PictureLayoutCommands.h"
#include "app/core/CommandNames.h"
#include "app/core/EnabledRuleContext.h"
#include "dialogs/insert/HorizontalLineModel.h"
#include "document/LayoutRebuild.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DropCapRecord.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/SelectedPictures.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "editing/DropCapOperations.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/reveal/RevealReport.h"
#include "tests/support/HexText.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <string>
#include <vector>

namespace {

// A PNG picture group of image.
std::string PictureGroup(const QImage &image, int twips = 600)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picwgoal" + std::to_string(twips) + "\\pichgoal" +
           std::to_string(twips) + " " + HexText({bytes.constData(), size_t(bytes.size())}) + "}";
}

// A red disc on a transparent ground: two colours and an outline worth tracing.
QImage Disc()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(8, 8, 24, 24);
    return image;
}

// A colour for every pixel: more colours than any reduction keeps.
QImage Gradient()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) * 4));
    return image;
}

const std::string kRule = "{\\pict{\\*\\picprop{\\sp{\\sn fHorizRule}{\\sv 1}}}}";
const std::string kRow = "\\trowd\\trgaph108\\cellx1440\\cellx2880";

class ObjectCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    void TearDown() override
    {
        GetOptionsHolder().General.Flags &= ~int32_t(kFlagNoHorizontalLineDialog);
        GetOptionsHolder().General.FlagsDOff &= ~0x8;
        SessionFixture::TearDown();
    }

    TDoc &Open(const std::string &body)
    {
        return OpenRtf(dialogs_, "objects" + std::to_string(++opened_) + ".rtf", body);
    }
    // "a", a disc, "b", a rule, "c", a gradient: objects at 1, 3 and 5.
    TDoc &OpenObjects()
    {
        return Open("a" + PictureGroup(Disc()) + "b" + kRule + "c" + PictureGroup(Gradient()));
    }
    // "Some text", then a square picture placed from the margins, anchored in the second
    // paragraph "More text".
    TDoc &OpenFloating()
    {
        return Open("Some text\\par {\\shp{\\*\\shpinst\\shpleft1000\\shptop1500\\shpright2200"
                    "\\shpbottom2700\\shpwr2{\\sp{\\sn shapeType}{\\sv 75}}"
                    "{\\sp{\\sn posrelh}{\\sv 0}}{\\sp{\\sn posrelv}{\\sv 0}}"
                    "{\\sp{\\sn pib}{\\sv " +
                    PictureGroup(Disc()) + "}}}}More text");
    }
    static void Select(TDoc &doc, int32_t from, int32_t to)
    {
        doc.Selection().SetRange(0, from, 0, to);
        doc.Caret = {0, to};
    }
    static std::vector<std::pair<int32_t, int32_t>> Ranges(TDoc &doc)
    {
        std::vector<std::pair<int32_t, int32_t>> ranges;
        const TCompoundFragment &selection = doc.Selection();
        for (int32_t i = 0; i < selection.Count(); ++i) {
            const TTextRange &r = *selection.GetRange(i);
            ranges.emplace_back(r.Start.Par * 100 + r.Start.Offset, r.End.Par * 100 + r.End.Offset);
        }
        return ranges;
    }
    static ObjectHandle ShapeAt(const TDoc &doc, int32_t offset)
    {
        return doc.ShapeAtPos({0, offset});
    }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

using RangeList = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(ObjectCommandsTest, SelectingLinesAndDropCapsTakesTheirRanges)
{
    TDoc &doc = OpenObjects();
    Select(doc, 0, 6);
    ASSERT_TRUE(IsCommandEnabled(kCmdSelectHorizontalLine));
    ASSERT_TRUE(ExecuteCommand(kCmdSelectHorizontalLine));
    EXPECT_EQ(Ranges(doc), (RangeList{{3, 4}})) << "the rule alone";
    EXPECT_EQ(doc.Caret.Offset, 3);

    TDoc &letters = Open("First words\\par Second words\\par Third");
    const DropCapRecord record;
    WideString face;
    for (int32_t par : {0, 2}) {
        letters.Caret = {par, 0};
        Perform(letters, TApplyDropCapRequest{.Settings = &record, .Face = face});
    }
    ASSERT_NE(letters.DropCapOfPar(0), kNoHandle);
    ASSERT_NE(letters.DropCapOfPar(2), kNoHandle);
    ResetFragment(letters.Selection());
    letters.Caret = {1, 3};
    ASSERT_TRUE(ExecuteCommand(kCmdSelectDropCap));
    const RangeList ranges = Ranges(letters);
    ASSERT_EQ(ranges.size(), 2u) << "every drop cap of the document";
    EXPECT_EQ(ranges[0].first / 100, 0);
    EXPECT_EQ(ranges[1].first / 100, 2);
    EXPECT_EQ(letters.Caret.Par, 0) << "the caret goes to the first one";
}

TEST_F(ObjectCommandsTest, DeletingPicturesOrLinesIsOneUndoStep)
{
    struct Case
    {
        const char *what;
        TCommandId id;
        std::u16string after; // the characters left before the paragraph mark
    } cases[] = {
        {"both pictures", kCmdDeletePicture, {u'a', u'b', kObjectChar, u'c'}},
        {"the rule", kCmdDeleteHorizontalLine, {u'a', kObjectChar, u'b', u'c', kObjectChar}},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenObjects();
        Select(doc, 0, 6);
        const int32_t before = doc.ParagraphAt(0)->Length();
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.what;
        ExecuteCommand(c.id);
        std::u16string text;
        for (int32_t i = 0; i + 1 < doc.ParagraphAt(0)->Length(); ++i)
            text += doc.ParagraphAt(0)->CharAt(i);
        EXPECT_TRUE(text == c.after) << c.what << ": " << text.size() << " characters";
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(doc.ParagraphAt(0)->Length(), before) << c.what << ": one undo brings all back";
        EXPECT_NE(ShapeAt(doc, 1), kNoHandle) << c.what;
        EXPECT_NE(ShapeAt(doc, 3), kNoHandle) << c.what;
        EXPECT_NE(ShapeAt(doc, 5), kNoHandle) << c.what;
    }
}

TEST_F(ObjectCommandsTest, CopyPictureKeepsTheSelection)
{
    TDoc &doc = OpenObjects();
    Select(doc, 0, 6);
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(IsCommandEnabled(kCmdCopyPicture));
    ExecuteCommand(kCmdCopyPicture);
    EXPECT_EQ(Ranges(doc), (RangeList{{0, 6}}));
    EXPECT_EQ(doc.Caret.Offset, 6);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->formats().isEmpty()) << "the pictures went to the clipboard";
    EXPECT_FALSE(copied->hasText() && copied->text().contains('b')) << "without the text";
}

// Tight on a picture without a polygon of its own traces its outline; Tight again, or
// Through after it, keeps that polygon; Reset Wrap Points clears it.
TEST_F(ObjectCommandsTest, TightWrappingTracesTheOutlineOnce)
{
    TDoc &doc = OpenObjects();
    Select(doc, 0, 2);
    const ObjectHandle disc = ShapeAt(doc, 1);
    EXPECT_FALSE(IsCommandEnabled(kCmdResetWrapPoints));
    EXPECT_EQ(GetDisabledReasonText(), "selected picture has no wrap points");

    ExecuteCommand(kCmdWrapTight);
    TShapeProps &props = doc.Shape(disc)->Props;
    ASSERT_EQ(props.WrapKind, kWrapTight);
    EXPECT_GE(props.WrapPolygon.size(), 3u);
    EXPECT_EQ(props.GetProp(kSpBehindDocument), 1);
    EXPECT_EQ(doc.FocusedShape, kNoHandle) << "the option to edit wrap points is off";

    // A polygon the user edited stays through the wrap styles that use one.
    const std::vector<WrapPoint> edited = {{0, 0}, {21600, 0}, {10800, 21600}};
    props.WrapPolygon = edited;
    ExecuteCommand(kCmdWrapTight);
    EXPECT_EQ(doc.Shape(disc)->Props.WrapPolygon, edited);
    ExecuteCommand(kCmdWrapThrough);
    EXPECT_EQ(doc.Shape(disc)->Props.WrapKind, kWrapThrough);
    EXPECT_EQ(doc.Shape(disc)->Props.WrapPolygon, edited);

    ASSERT_TRUE(IsCommandEnabled(kCmdResetWrapPoints)) << GetDisabledReasonText();
    ExecuteCommand(kCmdResetWrapPoints);
    EXPECT_FALSE(doc.Shape(disc)->Props.HasCustomWrapPolygon());
}

TEST_F(ObjectCommandsTest, WrapPointsAreEditedOnOnePicture)
{
    TDoc &doc = OpenObjects();
    GetOptionsHolder().General.FlagsDOff |= 0x8;
    Select(doc, 0, 2);
    const ObjectHandle disc = ShapeAt(doc, 1);
    ExecuteCommand(kCmdWrapThrough);
    EXPECT_EQ(doc.FocusedShape, disc) << "the option starts editing after Through";
    EXPECT_EQ(GetCommandState(kCmdEditWrapPoints), 1);
    ExecuteCommand(kCmdEditWrapPoints);
    EXPECT_EQ(doc.FocusedShape, kNoHandle) << "a second time ends it";
    ExecuteCommand(kCmdEditWrapPoints);
    EXPECT_EQ(doc.FocusedShape, disc);

    TDoc &other = OpenObjects();
    Select(other, 0, 2);
    const ObjectHandle inline_ = ShapeAt(other, 1);
    ExecuteCommand(kCmdEditWrapPoints);
    EXPECT_EQ(other.Shape(inline_)->Props.WrapKind, kWrapTight)
        << "a picture in line with the text becomes tight";
    EXPECT_GE(other.Shape(inline_)->Props.WrapPolygon.size(), 3u);
    EXPECT_EQ(other.FocusedShape, inline_);
}

TEST_F(ObjectCommandsTest, PictureCommandsSayWhyTheyAreDisabled)
{
    TDoc &doc = OpenObjects();
    struct Case
    {
        int32_t from, to;
        TCommandId id;
        const char *reason; // empty when enabled
    } cases[] = {
        {1, 2, kCmdBringForward, "selected pictures display in line with text"},
        {1, 2, kCmdMoveWithText, "selected pictures display in line with text"},
        {1, 2, kCmdEditWrapPoints, ""},
        {0, 6, kCmdEditWrapPoints, "multiple pictures selected"},
        {1, 2, kCmdLastColorReduction, "selected pictures contain too few different colors"},
        {5, 6, kCmdLastColorReduction, ""},
        {5, 6, kCmdFirstColorReduction, ""},
        {2, 3, kCmdWrapTight, "no picture selected"},
    };
    for (const Case &c : cases) {
        Select(doc, c.from, c.to);
        const bool enabled = IsCommandEnabled(c.id);
        EXPECT_EQ(enabled, *c.reason == 0) << c.id << " on " << c.from;
        if (!enabled)
            EXPECT_EQ(GetDisabledReasonText(), c.reason) << c.id << " on " << c.from;
    }
    // Floating, the order commands apply.
    Select(doc, 1, 2);
    ExecuteCommand(kCmdWrapSquare);
    ASSERT_FALSE(doc.SelectedShapes.empty());
    EXPECT_TRUE(IsCommandEnabled(kCmdBringForward)) << GetDisabledReasonText();
}

// Rows repeat as header rows only from the table's top: the third row below two ordinary
// rows is refused and, run anyway, sets nothing; below two header rows it joins them.
TEST_F(ObjectCommandsTest, HeaderRowsStartAtTheTop)
{
    const std::string row = kRow + "\\intbl x\\cell y\\cell\\row ";
    for (const bool headersAbove : {false, true}) {
        const std::string header = headersAbove ? "\\trhdr" : "";
        TDoc &doc = Open(kRow + header + "\\intbl a\\cell b\\cell\\row " + kRow + header +
                         "\\intbl c\\cell d\\cell\\row " + row + "\\pard After\\par");
        ResetFragment(doc.Selection());
        doc.Caret = {6, 0};
        EXPECT_EQ(IsCommandEnabled(kCmdRepeatAsHeaderRow), headersAbove);
        if (!headersAbove) {
            EXPECT_EQ(GetDisabledReasonText(),
                      "only the table's first row or a contiguous sequence of the table's top "
                      "rows can be repeated as header rows");
        }
        EXPECT_TRUE(ExecuteTableCommandOn(doc, kCmdRepeatAsHeaderRow));
        EXPECT_EQ(GetTableRow(doc, 6)->HeaderRow, headersAbove ? 1 : 0) << headersAbove;
        EXPECT_EQ(GetTableRow(doc, 0)->HeaderRow, headersAbove ? 1 : 0) << "rows above untouched";
    }
}

// Two selected ranges are compared at once; one range waits for the second, the caret at
// its start; without a selection the comparison waits for the first.
TEST_F(ObjectCommandsTest, CompareFormattingTakesOneOrTwoRanges)
{
    struct Case
    {
        const char *what;
        RangeList ranges;
        uint8_t state;
        int32_t caret;
    } cases[] = {
        {"two ranges", {{0, 2}, {4, 6}}, csResult, 6},
        {"one range", {{2, 4}}, csSecond, 2},
        {"nothing selected", {}, csFirst, 1},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("{\\b ab}cd{\\b ef}");
        ResetFragment(doc.Selection());
        doc.Caret = {0, 1};
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            const TTextRange range{{0, c.ranges[i].first}, {0, c.ranges[i].second}};
            if (i == 0)
                doc.Selection().SetRange(0, range.Start.Offset, 0, range.End.Offset);
            else
                doc.Selection().InsertRange(int32_t(i), range);
            doc.Caret = range.End;
        }
        ASSERT_TRUE(IsCommandEnabled(kCmdCompareFormatting)) << c.what;
        ExecuteCommand(kCmdCompareFormatting);
        EXPECT_EQ(BoardMemoriesOf(doc).compareState, c.state) << c.what;
        EXPECT_EQ(doc.Caret.Offset, c.caret) << c.what;
    }
}

TEST_F(ObjectCommandsTest, FormatBrushLoadIsCheckedWhileTheBrushIsOn)
{
    Open("Text");
    EXPECT_EQ(GetCommandState(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat), 0);
    GetCommandManager().SetMouseMode(mmFormatBrush);
    EXPECT_EQ(GetCommandState(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat), 1);
    GetCommandManager().SetMouseMode(mmNormal);
    EXPECT_EQ(GetCommandState(kCmdSwitchOnFormatBrushAndLoadHighlightedFormat), 0);
}

// A line inserted mid-text splits its paragraph around it; at the paragraph's start it
// leaves no empty paragraph before it.
TEST_F(ObjectCommandsTest, HorizontalLineSplitsMidTextOnly)
{
    GetOptionsHolder().General.Flags |= int32_t(kFlagNoHorizontalLineDialog);
    struct Case
    {
        const char *what;
        int32_t caret;
        int32_t linePar;
        std::string before, after; // the first text paragraph, the one after the line
    } cases[] = {
        {"mid-text", 5, 1, "Hello", " world"},
        {"at the start", 0, 0, "", "Hello world"},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("Hello world");
        ResetFragment(doc.Selection());
        doc.Caret = {0, c.caret};
        ExecuteCommand(kCmdInsertHorizontalLine);
        const auto text = [&doc](int32_t par) {
            std::string s;
            for (int32_t i = 0; i + 1 < doc.ParagraphAt(par)->Length(); ++i)
                s += static_cast<char>(doc.ParagraphAt(par)->CharAt(i));
            return s;
        };
        const ObjectHandle line = doc.ShapeAtPos({c.linePar, 0});
        ASSERT_NE(line, kNoHandle) << c.what;
        EXPECT_TRUE(doc.IsHorizontalRule(line)) << c.what;
        EXPECT_EQ(doc.ParagraphAt(c.linePar)->Length(), 2) << c.what << ": the line alone";
        if (c.linePar > 0) {
            EXPECT_EQ(text(0), c.before) << c.what;
        }
        EXPECT_EQ(text(c.linePar + 1), c.after) << c.what;
    }
}

// A line put in the middle of an indented, centred paragraph stands in a paragraph of that
// format, as the text around it does.
TEST_F(ObjectCommandsTest, HorizontalLineTakesTheParagraphFormatAtTheCaret)
{
    GetOptionsHolder().General.Flags |= int32_t(kFlagNoHorizontalLineDialog);
    TDoc &doc = Open("\\li720\\qc Hello world");
    doc.Caret = {0, 5};
    ExecuteCommand(kCmdInsertHorizontalLine);
    ASSERT_TRUE(doc.IsHorizontalRule(doc.ShapeAtPos({1, 0})));
    for (int32_t par = 0; par < 3; ++par) {
        EXPECT_EQ(int32_t(doc.ParagraphAt(par)->Attrs().LeftIndent), 720) << par;
        EXPECT_EQ(doc.ParagraphAt(par)->Attrs().Alignment, alCentre) << par;
    }
}

// Move with Text and Fix Position on Page change what a floating picture is measured from,
// and it stays where it is shown.
TEST_F(ObjectCommandsTest, AnchoringKeepsThePictureWhereItIsShown)
{
    TDoc &doc = OpenFloating();
    ASSERT_EQ(doc.SelectedShapes.size(), 0u);
    const auto laidOut = [&doc]() {
        GetLayoutRebuild().PaginateAll(doc);
        return doc.Shape(1)->PlacedRect;
    };
    ASSERT_NE(doc.Shape(1), nullptr);
    ASSERT_EQ(doc.Shape(1)->Props.GetProp(kSpPosRelV), kRelMargin);
    const TRect shown = laidOut();
    ASSERT_GT(shown.Height(), 0);
    doc.SelectedShapes = {1};
    struct Step
    {
        TCommandId id;
        int32_t posRelV;
    } steps[] = {{kCmdMoveWithText, kRelColumn}, {kCmdFixPositionOnPage, kRelMargin}};
    for (const Step &step : steps) {
        ASSERT_TRUE(IsCommandEnabled(step.id)) << GetDisabledReasonText();
        ExecuteCommand(step.id);
        EXPECT_EQ(doc.Shape(1)->Props.GetProp(kSpPosRelV), step.posRelV) << step.id;
        EXPECT_EQ(GetCommandState(step.id), 1) << step.id;
        EXPECT_EQ(laidOut(), shown) << step.id;
    }
}

// Select picture with only a floating picture selected brings the caret to its anchor.
TEST_F(ObjectCommandsTest, SelectingAFloatingPictureGoesToItsAnchor)
{
    TDoc &doc = OpenFloating();
    ResetFragment(doc.Selection());
    doc.Caret = {0, 2};
    doc.SelectedShapes = {1};
    ASSERT_TRUE(IsCommandEnabled(kCmdSelectPicture)) << GetDisabledReasonText();
    ExecuteCommand(kCmdSelectPicture);
    EXPECT_EQ(doc.Caret.Par, 1);
    EXPECT_EQ(doc.SelectedShapes, std::vector<ObjectHandle>{1});
}

// A section break's kind changed at the caret: the Sections page shows the caret's section.
TEST_F(ObjectCommandsTest, SectionBreakKindShowsTheCaretsSection)
{
    TDoc &doc = Open("One\\sect\\sbknone Two");
    ResetFragment(doc.Selection());
    doc.Caret = {0, 1};
    BoardMemoriesOf(doc).section = nullptr;
    const TCommandId nextPage = kCmdFirstSectionBreakKind + 1;
    ASSERT_TRUE(IsCommandEnabled(nextPage)) << GetDisabledReasonText();
    ExecuteCommand(nextPage);
    EXPECT_EQ(BoardMemoriesOf(doc).section, doc.SectionOfPar(0));
    EXPECT_NE(BoardMemoriesOf(doc).section, nullptr);
}

} // namespace
