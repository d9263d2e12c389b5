// Values of a settings file reach what the layers do once the program has read the file:
// word classes and font sizes, the editing options and collapsed headings in files, the
// arrangement and painting of pages, and the colours of the chosen colour mode.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/program/ProgramOptions.h"
#include "app/wiring/ProgramOptionOwners.h"
#include "document/EditOptions.h"
#include "document/LayoutRebuild.h"
#include "document/PageQueries.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "docwindow/FormatPickerTarget.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/rulers/TRulerState.h"
#include "editing/CharFormatOperations.h"
#include "editing/text/TextEditSeams.h"
#include "files/SaveCommands.h"
#include "foundation/MeasureUnits.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "layout/BoxQueries.h"
#include "layout/PageArrangement.h"
#include "layout/TBox.h"
#include "layout/caret/CaretMoves.h"
#include "layout/lines/TLine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include <string>

namespace {

// Runs a session with scripted file dialogs and the option owners installed, so that settings text
// can be read and its effect seen in real documents and windows.
class ProgramOptionsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        // The callbacks give default-built values, as these tests have no main window whose
        // placement could be asked for.
        InstallProgramOptionOwners([] { return TMainWindowPlacement(); },
                                   [] { return TScreenLayout(); });
    }
    void TearDown() override
    {
        // Reading without a file comes first, while the owners are still installed, so that the
        // values of one test do not stay in the process-wide options for the next.
        ReadSettingsFile(nullptr);
        RemoveProgramOptionOwners();
        SessionFixture::TearDown();
    }

    // Reads the text as the settings file (nullptr: none) as start-up does.
    void ReadSettingsFile(const char *text)
    {
        SettingsFileSwitches switches{text == nullptr, std::nullopt, false};
        if (text != nullptr) {
            // Each line feed becomes a carriage return and line feed, so the cases can be written
            // with plain \n. The same settings.ini is written over on each call.
            std::string crlf;
            for (const char *c = text; *c; ++c)
                crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
            WriteFile(root_ + "/settings.ini", crlf);
            switches.fileName = W(root_ + "/settings.ini");
        }
        // The order matters: the file is opened, its values are read into the options holder, and
        // only then are they handed on to the layers.
        ASSERT_TRUE(OpenSettingsFile(switches));
        GetOptionsHolder().ReadSettings();
        ApplyOptionsToLayers();
    }

    // Opens a complete RTF text through the open command, with the dialog scripted to answer its
    // path. The new document is taken from the end of the dispatcher's list.
    TDoc &Open(const std::string &name, const std::string &rtf)
    {
        WriteFile(root_ + "/" + name, rtf);
        dialogs_.open = W(root_ + "/" + name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

    // The window's surface after painting it at the size.
    const QImage &Painted(TDoc &doc, int width, int height)
    {
        auto *form = dynamic_cast<TDocForm *>(doc.Window());
        form->resize(width, height);
        // Lets the resize reach the window before the forced repaint, so that the surface is
        // painted at the new size.
        QCoreApplication::processEvents();
        form->UpdateNow();
        return form->Surface();
    }

    // Counts the pixels of exactly one colour. Palette colours hold red in the lowest byte, so
    // 0x0000FF is pure red, while QRgb holds it in the third; the alpha byte is masked out of the
    // comparison.
    static int PixelsOf(const QImage &image, uint32_t bgr)
    {
        const QRgb wanted = qRgb(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
        return count;
    }

    ScriptedFileDialogs dialogs_;
};

// The program's answers to the layers below: the caret's board items while the document
// unit runs, the colour mode's windows and the format picker's palette while the option
// owners are installed.
TEST_F(ProgramOptionsTest, TheProgramAnswersTheLowerLayersWhileItsPartsAreInstalled)
{
    EXPECT_TRUE(CaretBoardItemsSlot().Installed());
    EXPECT_TRUE(ColorModeWindowsSlot().Installed());
    EXPECT_TRUE(FormatPickerTargetSlot().Installed());
    RemoveProgramOptionOwners();
    EXPECT_FALSE(ColorModeWindowsSlot().Installed());
    EXPECT_FALSE(FormatPickerTargetSlot().Installed());
    // Installed again because TearDown reads settings and removes the owners once more.
    InstallProgramOptionOwners([] { return TMainWindowPlacement(); },
                               [] { return TScreenLayout(); });
}

// Bit 1 of FlagsDOff makes the straight and the curly apostrophe separate words. A size list from
// the file replaces the built-in one: with 12 and 24 listed, the next size above 24 stays 24, as
// nothing larger is listed, and the next below is 12.
TEST_F(ProgramOptionsTest, GeneralValuesReachWordClassesAndFontSizes)
{
    struct Case
    {
        const char *file;
        bool apostropheSeparates;
        int32_t largerThan24; // half-points
        int32_t smallerThan24;
    } cases[] = {
        {"", false, 28, 22}, // the built-in sizes
        // 12 and 24 half-points as little-endian 32-bit values
        {"[General]\nFlagsDOff=1\nFontSizes=0c00000018000000\n", true, 24, 12},
        {"[General]\nFlagsDOff=6\n", false, 28, 22}, // other bits leave apostrophes alone
    };
    for (const Case &c : cases) {
        ReadSettingsFile(c.file);
        EXPECT_EQ(IsWordSeparator(u'\''), c.apostropheSeparates) << c.file;
        EXPECT_EQ(IsWordSeparator(u'\u2019'), c.apostropheSeparates) << c.file;
        EXPECT_EQ(RelativeAttrValue(caSize, 24, kNextLargerSize), c.largerThan24) << c.file;
        EXPECT_EQ(RelativeAttrValue(caSize, 24, kNextSmallerSize), c.smallerThan24) << c.file;
    }
}

// The measurement unit of the settings is the one lengths are shown and compared in: the
// ruler of a document window and the measure texts.
TEST_F(ProgramOptionsTest, TheMeasurementUnitReachesTheLengths)
{
    // The document is opened before the unit changes, so each ruler state shows that an open
    // document follows the new unit.
    TDoc &doc = OpenRtf(dialogs_, "unit.rtf", "Ruled");
    const struct
    {
        const char *file;
        TMeasureUnit unit;
        const char *inch;
    } cases[] = {
        {"[General]\nMeasurements=0\n", TMeasureUnit::Centimetre, "2.54 cm"},
        {"[General]\nMeasurements=2\n", TMeasureUnit::Point, "72 pt"},
        {"[General]\nMeasurements=1\n", TMeasureUnit::Inch, "1\""},
    };
    for (const auto &c : cases) {
        ReadSettingsFile(c.file);
        TRulerState ruler;
        BuildRulerState(doc, {0, 0, 600, 24}, ruler);
        EXPECT_EQ(ruler.Unit, static_cast<uint8_t>(c.unit)) << c.file;
        // 1440 twips are one inch, which is 2.54 cm or 72 points.
        EXPECT_EQ(FormatMeasure(1440), c.inch) << c.file;
    }
}

// Flags 6 and 38 differ only in bit 0x20, the one that turns on adjusting spaces at a split; the
// default 0x20D5BF has it set too. ColH=1 keeps collapsing available but leaves the state out of
// reading and writing files, and ColH=2 takes collapsing away as well.
TEST_F(ProgramOptionsTest, EditValuesReachTheOperationsAndTheFiles)
{
    const std::string heading = "{\\rtf1\\ansi \\pard\\outlinelevel0\\collapsedh Head\\par "
                                "\\pard Body\\par \\pard More\\par}";
    struct Case
    {
        const char *file;
        uint32_t editFlags;
        bool adjustSpaces;
        bool collapsedRead;
        bool collapsedWritten;
        bool collapsible;
    } cases[] = {
        {"", 0x20D5BF, true, true, true, true},
        {"[Edit]\nFlags=6\nColH=1\n", 6, false, false, false, true},
        {"[Edit]\nFlags=38\nColH=2\n", 38, true, false, false, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        ReadSettingsFile(c.file);
        EXPECT_EQ(GetEditOptions().EditFlags(), c.editFlags) << c.file;
        EXPECT_EQ(GetTextEditSeams().AdjustSpacesOnSplit(), c.adjustSpaces) << c.file;

        // Every case opens a file of its own after its settings are read, because the collapsed
        // state is taken or dropped while the file is loaded.
        const std::string name = "heading" + std::to_string(n++);
        TDoc &doc = Open(name + ".rtf", heading);
        EXPECT_EQ(doc.ParagraphAt(0)->Attrs().Collapsed == 1, c.collapsedRead) << c.file;
        EXPECT_EQ(DocSelection(doc).Collapsed.CanCollapseHeading(0), c.collapsible) << c.file;
        // Set by hand, so that the saved file depends on the writing option alone and not on
        // whether the state was read.
        doc.ParagraphAt(0)->Attrs().Collapsed = 1;
        ASSERT_TRUE(
            static_cast<bool>(SaveAsFile(doc, W(root_ + "/" + name + "-saved.rtf"), false)));
        const std::string written = ReadFile(root_ + "/" + name + "-saved.rtf");
        EXPECT_EQ(written.find("\\collapsedh") != std::string::npos, c.collapsedWritten) << c.file;
    }
}

// FlagsDOff=2 puts the pages in one column and FlagsDOff=4 makes the margin borders heavier. Each
// case sets one bit, and checks both effects, so neither bit may cause the other's.
TEST_F(ProgramOptionsTest, GeneralFlagsReachThePageArrangementAndTheMarginBorders)
{
    const std::string pages = "{\\rtf1\\ansi One\\page Two\\page Three\\par}";
    struct Case
    {
        const char *file;
        bool oneColumn;
        bool heavierBorders;
    } cases[] = {
        {"", false, false},
        {"[General]\nFlagsDOff=2\n", true, false},
        {"[General]\nFlagsDOff=4\n", false, true},
    };
    // The count of the latest case with ordinary borders. The case with heavier borders must come
    // after one of those, or it would be compared with 0.
    int lightBorderPixels = 0;
    int n = 0;
    for (const Case &c : cases) {
        ReadSettingsFile(c.file);
        TDoc &doc = Open("pages" + std::to_string(n++) + ".rtf", pages);
        Painted(doc, 700, 500);
        // At 25 percent the 700-pixel window has room for pages side by side, so a single page in
        // a row comes from the option and not from a lack of space.
        doc.SetZoomMode(zmPercent);
        doc.SetZoom(25);
        // The pages are made first and then arranged, so the row count is read from an arrangement
        // at the new zoom.
        GetLayoutRebuild().PaginateAll(doc);
        GetLayoutRebuild().ArrangePages(doc);
        ASSERT_EQ(GetPageQueries().PageCount(doc), 3);
        EXPECT_EQ(PagesPerRow(doc) == 1, c.oneColumn) << c.file;

        // Back to full size for the count of border pixels.
        doc.SetZoom(100);
        const uint32_t border = ColorManager().ActivePalette().Color(csPageMarginBorder);
        const int borderPixels = PixelsOf(Painted(doc, 700, 500), border);
        EXPECT_GT(borderPixels, 0) << c.file;
        // The heavier borders must cover more than one and a half times as many pixels: with 200
        // light ones, at least 301.
        if (c.heavierBorders)
            EXPECT_GT(borderPixels, lightBorderPixels * 3 / 2) << "longer dashes";
        else
            lightBorderPixels = borderPixels;
    }
}

// "Clickable automatic bullets/numbers": with the option on, a point just left of a list
// item's text lies on its label and a click there selects the list's labels; with it off
// the same click is an ordinary one in the margin.
TEST_F(ProgramOptionsTest, ListLabelsAreClickableOnlyWithTheOption)
{
    const std::string list =
        "{\\rtf1\\ansi {\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc0"
        "\\levelstartat1{\\leveltext \\'02\\'00.;}\\fs32\\fi-360\\li720}\\listid5}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}"
        "\\pard\\ls1\\fi-360\\li720 Item\\par}";
    struct Case
    {
        const char *file;
        bool onLabel;
    } cases[] = {
        {"", true}, {"[General]\nFlagsDOn=2147482623\n", false}, // every bit but 0x400
    };
    int n = 0;
    for (const Case &c : cases) {
        ReadSettingsFile(c.file);
        TDoc &doc = Open("list" + std::to_string(n++) + ".rtf", list);
        auto *form = dynamic_cast<TDocForm *>(doc.Window());
        Painted(doc, 700, 500);
        TLine &line = *doc.ParagraphAt(0)->Lines().front();
        ASSERT_TRUE(line.ShowsListLabel()) << c.file;
        const TPoint origin = GetViewOrigin(line.Box);
        // The left edge of the item's text in document pixels: the view origin, plus the inner
        // margin turned from twips to pixels, plus the zoomed position of the first character.
        const int32_t textStart = origin.x + doc.TwipsToPixelsX(line.Box->InnerMargins.left) +
                                  doc.ApplyZoom(line.GetCharX(0));
        // Four pixels left of the text and three below the top of the line is on the label. The
        // point is turned into window coordinates, which both the hit test and the mouse events
        // use.
        const TPoint point = form->DocToClient(
            {textStart - 4,
             origin.y + doc.TwipsToPixelsY(line.Box->InnerMargins.top + line.Top) + 3});
        THitTestInfo info;
        form->HitTest(point.x, point.y, 0, info);
        EXPECT_EQ(info.OnListLabel, c.onLabel) << c.file;

        const QPointF at(point.x, point.y);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // A release event carries the buttons still held after it, so it names the left button
            // as its cause but lists none as pressed.
            QMouseEvent event(type, at, form->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(form, &event);
        }
        // The click must agree with the hit test: the labels are selected only where the point
        // counted as a label.
        EXPECT_EQ(doc.ListLabelSelection, c.onLabel) << c.file;
    }
}

TEST_F(ProgramOptionsTest, TheChosenColourModePaintsTheOpenDocuments)
{
    TDoc &doc = Open("coloured.rtf", "{\\rtf1\\ansi Coloured\\par}");
    const uint32_t lightPage = ColorManager().ActivePalette().Color(csPageBackground);
    const int lightPixels = PixelsOf(Painted(doc, 700, 500), lightPage);
    // A fifth of the 700 by 500 window, 70000 pixels, must show the page colour, so that the later
    // comparisons do not rest on a few stray pixels.
    EXPECT_GT(lightPixels, 700 * 500 / 5);

    // The dark mode chosen (byte 0), the desktop not followed (byte 1).
    ReadSettingsFile("[ColorScheme]\nColorMode=1\n");
    const uint32_t darkPage = ColorManager().ActivePalette().Color(csPageBackground);
    // If both modes had the same page colour, the pixel counts below would prove nothing.
    ASSERT_NE(darkPage, lightPage);
    // Half the light count is enough, since text and its smoothed edges need not cover the same
    // pixels in both modes.
    EXPECT_GT(PixelsOf(Painted(doc, 700, 500), darkPage), lightPixels / 2)
        << "the open document is painted in the new scheme";

    // Back through the options: the light mode chosen again and applied.
    GetOptionsHolder().ColorScheme.ColorModes.Current = kLightColorMode;
    // Setting the current mode only changes the stored value; this call carries it to the palette
    // and the windows.
    GetOptionsHolder().ApplyToUI();
    EXPECT_EQ(ColorManager().ActivePalette().Color(csPageBackground), lightPage);
    EXPECT_GT(PixelsOf(Painted(doc, 700, 500), lightPage), lightPixels / 2);
}

TEST_F(ProgramOptionsTest, TheChosenColourModeColoursMenusAndTheStatusBar)
{
    // Both widgets exist before the mode changes, so they show whether running widgets are
    // recoloured and not only new ones.
    QStatusBar statusBar;
    QMenu menu;
    // Started with the dark mode in the settings: panels and menus take the dark set.
    ReadSettingsFile("[ColorScheme]\nColorMode=1\n");
    ApplyGuiColorScheme();
    // Lets waiting events reach the widgets before their palettes are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(GuiColors().Dark);
    // Lightness runs from 0 to 255: a dark panel stays below 80 and the text on a dark menu above
    // 200. The light mode below turns both round.
    EXPECT_LT(statusBar.palette().color(QPalette::Window).lightness(), 80);
    EXPECT_GT(menu.palette().color(QPalette::WindowText).lightness(), 200);

    // The light mode applied through the options recolours the running interface.
    GetOptionsHolder().ColorScheme.ColorModes.Current = kLightColorMode;
    GetOptionsHolder().ApplyToUI();
    QCoreApplication::processEvents();
    EXPECT_FALSE(GuiColors().Dark);
    EXPECT_GT(statusBar.palette().color(QPalette::Window).lightness(), 200);
    EXPECT_LT(menu.palette().color(QPalette::WindowText).lightness(), 50);
}

} // namespace
