// The colour palette: its geometry from the palette list, the custom row, the selection,
// the add button, "More Colors..." with the kept custom colours, the hints with hot keys,
// the pop-up under its combo box, and the Customize Colors dialog's rules.
#include "forms/ColorHotKeyHints.h"
#include "forms/ColorPalLayout.h"
#include "forms/EditColPalModel.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TEditColPalForm.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/SystemColors.h"
#include "tests/forms/TestApplication.h"

#include <QColorDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Checks the palette in three layers: plain geometry and selection built from a list, the live
// widget with its combo box, and the customize dialog with its list model. The widget tests write
// a palette into the shared options, arrange a TColorPal from it, click its buttons and then read
// both the options and the rebuilt buttons. That shared state is saved and put back around each
// fixture test. A modal dialog blocks its caller, so its answer is registered before the click or
// call that opens it.
constexpr int32_t t = 18;                // the colour cell
constexpr int32_t kWide = t + 4;         // a special or bottom button's height
// Used as a size, not a position: x is the text's width and y its height, which centre the label
// in its row and place the custom button after it.
constexpr TPoint kLabel{70, 15};         // "Custom color:"
// Red is in the low byte, so this value is RGB(0x56, 0x34, 0x12), which the hints show as
// RGB(86,52,18).
constexpr uint32_t kUnlisted = 0x123456; // in no palette
// The order matters: index 0 and 1 here pair with the same index in the array of shown flags.
const std::array<uint32_t, 2> kSpecials{kAutomaticColor, kNoColor};

// Entry 0 is the automatic colour, which gets no grid button, so grid button i shows entry i + 1.
// The greys follow as 0x010101, 0x020202 and so on, distinct for counts up to 255.
std::vector<uint32_t> PaletteOf(int32_t count)
{
    std::vector<uint32_t> list{kAutomaticColor};
    for (int32_t i = 0; i < count; ++i)
        list.push_back(0x010101u * uint32_t(i + 1));
    return list;
}

// A height is the grid rows, one wide button for each shown special, one for the bottom buttons
// and 14 for the two margins of 7. The custom row adds one cell and 12 more pixels. For the
// unlisted colour that is 180 + 22 + 12 + 22 + 14 = 250.
TEST(ColorPalLayout, SizesFollowTheListTheSpecialsAndTheCustomRow)
{
    // A hidden kNoColor adds no custom row, while a hidden kAutomaticColor does. Nine colours take
    // two rows, as a part row is as high as a full one.
    const struct
    {
        const char *what;
        std::vector<uint32_t> list;
        std::array<bool, 2> show;
        uint32_t current;
        bool extra;
        int32_t height;
    } cases[] = {
        {"a listed colour",
         DefaultColorPalette(),
         {true, false},
         kRed,
         false,
         9 * t + kWide + kWide + 14},
        {"no colour",
         DefaultColorPalette(),
         {true, false},
         kNoColor,
         false,
         9 * t + kWide + kWide + 14},
        {"a shown special",
         DefaultColorPalette(),
         {true, true},
         kNoColor,
         false,
         9 * t + 2 * kWide + kWide + 14},
        {"a hidden special",
         DefaultColorPalette(),
         {false, false},
         kAutomaticColor,
         true,
         10 * t + 12 + kWide + 14},
        {"an unlisted colour",
         DefaultColorPalette(),
         {true, false},
         kUnlisted,
         true,
         10 * t + kWide + 12 + kWide + 14},
        {"a part row", PaletteOf(9), {false, false}, kNoColor, false, 2 * t + kWide + 14},
        {"an empty list",
         {kAutomaticColor},
         {true, true},
         kAutomaticColor,
         false,
         2 * kWide + kWide + 14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TColorPalLayout layout(c.list, kSpecials, c.show, c.current, t, kLabel);
        EXPECT_EQ(layout.Extra, c.extra);
        EXPECT_EQ(layout.Width, 8 * t + 14);
        EXPECT_EQ(layout.Height, c.height);
        // The list's first entry has no button in the grid, hence the minus one; the custom
        // button, when there is one, is counted among the colours.
        EXPECT_EQ(layout.Colors.size(), c.list.size() - 1 + c.extra);
        EXPECT_EQ(layout.MoreColors, (TRect{7, c.height - 7 - kWide, 7 + 4 * t, c.height - 7}));
        EXPECT_EQ(layout.Customize,
                  (TRect{7 + 4 * t, c.height - 7 - kWide, 7 + 8 * t, c.height - 7}));
    }
}

// With both specials shown the grid starts at 7 + 44 = 51. Nine colours fill two rows down to 87,
// and half a cell of space puts the custom row at 96.
TEST(ColorPalLayout, ButtonsStandInRowsOfEightUnderTheSpecialsWithTheCustomOneApart)
{
    const TColorPalLayout layout(PaletteOf(9), kSpecials, {true, true}, kUnlisted, t, kLabel);
    ASSERT_EQ(layout.Specials.size(), 2u);
    EXPECT_EQ(layout.Specials[1].Rect, (TRect{7, 7 + kWide, 7 + 8 * t, 7 + 2 * kWide}));
    EXPECT_EQ(layout.Specials[1].Special, 1);
    const int32_t grid = 7 + 2 * kWide;
    EXPECT_EQ(layout.Colors[7].Rect, (TRect{7 + 7 * t, grid, 7 + 8 * t, grid + t}));
    EXPECT_EQ(layout.Colors[8].Rect, (TRect{7, grid + t, 7 + t, grid + 2 * t}));
    // Label 70 + 14 rounds up to 90: the custom button, then the add button.
    const int32_t customTop = grid + 2 * t + t / 2;
    // The custom button follows the grid's buttons in the same vector, so its index equals the
    // number of listed colours. Its left edge is the margin of 7 plus the rounded label width of
    // 90.
    EXPECT_EQ(layout.Colors[9].Rect, (TRect{97, customTop, 97 + t, customTop + t}));
    EXPECT_EQ(layout.Colors[9].Color, kUnlisted);
    EXPECT_TRUE(layout.Colors[9].Down);
    EXPECT_EQ(layout.AddButton, (TRect{97 + t, customTop, 97 + 2 * t, customTop + t}));
    EXPECT_EQ(layout.Separator.top, customTop - t / 4 - 1);
    // The label is centred in the cell's height with whole-number division: (18 - 15) / 2 gives 1,
    // so its top is 97.
    EXPECT_EQ(layout.Label, (TPoint{14, customTop + (t - kLabel.y) / 2}));
    // The custom row ends at 114 and the bottom buttons start at 117; a height that left out the
    // custom row's spacing would make them overlap.
    EXPECT_LE(layout.Colors[9].Rect.bottom, layout.MoreColors.top);
}

// With no colours in the list the custom row stands right under the specials, above the
// bottom buttons.
TEST(ColorPalLayout, AnEmptyListKeepsTheCustomRowAboveTheBottomButtons)
{
    const TColorPalLayout layout({kAutomaticColor}, kSpecials, {true, false}, kUnlisted, t, kLabel);
    ASSERT_TRUE(layout.Extra);
    ASSERT_EQ(layout.Colors.size(), 1u);
    // No grid rows lie between, so the top is 7 + 22 + 9 = 38. The row ends at 56, three pixels
    // above the bottom buttons at 59.
    EXPECT_EQ(layout.Colors[0].Rect.top, 7 + kWide + t / 2);
    EXPECT_LE(layout.Colors[0].Rect.bottom, layout.MoreColors.top);
    EXPECT_GT(layout.Separator.top, layout.Specials[0].Rect.bottom);
}

TEST(ColorPalLayout, SelectionMarksEveryButtonOfTheColourAndOnlyThose)
{
    std::vector<uint32_t> list = PaletteOf(3);
    // Entry 2 is the second grid button, so the four buttons show greys 1, 2, 3 and 2, and
    // selecting grey 2 must mark the second and the fourth.
    list.push_back(list[2]); // listed twice
    TColorPalLayout layout(list, kSpecials, {true, true}, kAutomaticColor, t, kLabel);
    EXPECT_TRUE(layout.Specials[0].Down);
    EXPECT_FALSE(layout.Specials[1].Down);
    // Changes the marks on the existing layout without building it again, so the old mark on the
    // special button has to be cleared as well.
    layout.UpdateSelection(list[2]);
    EXPECT_FALSE(layout.Specials[0].Down);
    std::vector<bool> down;
    for (const auto &b : layout.Colors)
        down.push_back(b.Down);
    EXPECT_EQ(down, (std::vector<bool>{false, true, false, true}));
}

// Gives widget tests an application, a fixed font height and a copy of the colour options to
// restore. The copy covers the palette, the last "More Colors..." choice and the custom colour
// bytes, so a test may change any of them freely.
class ColorPalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        // Pixel checks below use the design cell size, so the font height is set to the design
        // value before a palette is arranged.
        SetUIFontHeight(kDesignUiFontHeight);
        saved_ = GetOptionsHolder().ColorScheme;
    }
    void TearDown() override { GetOptionsHolder().ColorScheme = saved_; }

    // Returns a reference into the shared options, so assigning to it changes what the next
    // Arrange() reads.
    static std::vector<uint32_t> &Palette() { return GetOptionsHolder().ColorScheme.Palette; }

    // Answers the next colour dialog with a colour, or cancels it.
    static void AnswerColorDialog(std::optional<uint32_t> color)
    {
        // Call this before the click that opens the dialog. The colour is captured by value
        // because the callback runs after this function has returned.
        OnNextModalWindow([color](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
            if (!color)
                return dialog->reject();
            // Unpacks red from the low byte, then green, then blue; swapping them would make the
            // palette receive another colour than the one asked for.
            dialog->setCurrentColor(
                QColor(int(*color & 0xFF), int(*color >> 8 & 0xFF), int(*color >> 16 & 0xFF)));
            dialog->accept();
        });
    }

    TColorSchemeOptions saved_;
};

// Eight colours fill one row exactly, so the ninth needs a second row. The list then has ten
// entries: the automatic one, the eight greys and the added colour.
TEST_F(ColorPalTest, TheAddButtonMovesTheCustomColourIntoTheGridGrowingItByARow)
{
    const int32_t cell = TColorPal::kDesignCell;
    Palette() = PaletteOf(8);
    TColorPal pal;
    pal.CurrentColor = kUnlisted;
    int32_t arranged = 0, changed = 0;
    pal.OnArrange = [&] { ++arranged; };
    pal.OnPaletteChanged = [&] { ++changed; };
    pal.Arrange();
    ASSERT_TRUE(pal.Layout().Extra);
    // The palette is never shown here, so isVisible() would be false either way; isVisibleTo()
    // asks whether the button would appear along with its parent.
    EXPECT_TRUE(pal.AddBtn->isVisibleTo(&pal));
    const int32_t before = pal.height();

    pal.AddBtn->click();
    EXPECT_EQ(Palette().size(), 10u);
    EXPECT_EQ(Palette().back(), kUnlisted);
    EXPECT_FALSE(pal.Layout().Extra);
    EXPECT_FALSE(pal.AddBtn->isVisibleTo(&pal));
    ASSERT_EQ(pal.ColorButtons.size(), 9u);
    // Button 8 is the first of the second row: below the margin, one special button of cell + 4
    // and one grid row.
    EXPECT_EQ(pal.ColorButtons[8]->geometry(), QRect(7, 7 + cell + 4 + cell, cell, cell));
    EXPECT_TRUE(pal.ColorButtons[8]->isChecked());
    // The custom row took a cell plus two thirds of a cell of spacing. The new grid row takes back
    // the cell, so only the spacing is lost.
    EXPECT_EQ(pal.height(), before - 2 * cell / 3) << "the new row takes the custom row's place";
    // One arrangement is the explicit call above and the other comes from the click, which also
    // reports a single palette change.
    EXPECT_EQ(arranged, 2);
    EXPECT_EQ(changed, 1);
}

TEST_F(ColorPalTest, ChoosingAButtonSetsTheColourAndMarksOnlyThatButton)
{
    Palette() = PaletteOf(4);
    TColorPal pal;
    pal.ShowSpecial = {true, false};
    pal.SpecialColor = kSpecials;
    pal.SpecialCaption[0] = "Auto";
    pal.CurrentColor = kAutomaticColor;
    pal.Arrange();
    EXPECT_TRUE(pal.SpecialButtons[0]->isChecked());
    uint32_t chosen = 0;
    // Reads the colour inside the callback, so it also proves that CurrentColor is set before
    // OnChange is called.
    pal.OnChange = [&] { chosen = pal.CurrentColor; };
    QTest::mouseClick(pal.ColorButtons[2], Qt::LeftButton);
    // Grid button 2 is list entry 3, because entry 0 has no grid button.
    EXPECT_EQ(chosen, Palette()[3]);
    EXPECT_FALSE(pal.SpecialButtons[0]->isChecked());
    EXPECT_TRUE(pal.ColorButtons[2]->isChecked());
    EXPECT_EQ(pal.ColorButtons.size(), 4u) << "choosing does not arrange anew";
}

// Knows keys only for red and the automatic colour, and returns other colours' text unchanged.
// Empty text yields the bare key, without brackets. A command other than 705 gets "Ctrl+2", so a
// palette that asked for command 0 would show a key where none is expected.
class RecordingHotKeys : public ColorHotKeyHints
{
public:
    AnsiString AppendColorHotKey(int32_t command, uint32_t color, const AnsiString &text) override
    {
        if (color != kRed && color != kAutomaticColor)
            return text;
        const AnsiString key = command == 705 ? "Ctrl+1" : "Ctrl+2";
        return text.empty() ? key : text + " (" + key + ")";
    }
};

TEST_F(ColorPalTest, HintsNameTheColoursAndTheirHotKeysForTheHighlightAndFontColour)
{
    RecordingHotKeys keys;
    // Declared after the stub and before the palette, so on leaving the test the palette goes
    // first and the stub outlives its installation.
    ScopedService<ColorHotKeyHints> installed(ColorHotKeyHintsSlot(), keys);
    Palette() = {kAutomaticColor, kRed, kUnlisted};
    TColorPal pal;
    pal.SpecialColor = kSpecials;
    // The special button has no caption here, so its hint is the key alone, or empty for command
    // 0.
    const struct
    {
        int32_t command;
        QString red, unlisted, special;
    } cases[] = {{705, "Red (Ctrl+1)", "RGB(86,52,18)", "Ctrl+1"},
                 {704, "Red (Ctrl+2)", "RGB(86,52,18)", "Ctrl+2"},
                 {0, "Red", "RGB(86,52,18)", ""}};
    for (const auto &c : cases) {
        pal.PaletteCommand = c.command;
        pal.Arrange();
        EXPECT_EQ(pal.ColorButtons[0]->toolTip(), c.red);
        EXPECT_EQ(pal.ColorButtons[1]->toolTip(), c.unlisted);
        EXPECT_EQ(pal.SpecialButtons[0]->toolTip(), c.special);
    }
}

TEST_F(ColorPalTest, MoreColorsAddsTheCustomRowAndRemembersTheChoice)
{
    Palette() = PaletteOf(8);
    // Starts at a value other than the one chosen later, so the check at the end proves that the
    // choice was written.
    GetOptionsHolder().ColorScheme.MoreCols = 0x00FF00;
    TColorPal pal;
    pal.CurrentColor = Palette()[1];
    pal.Arrange();
    std::vector<std::string> events;
    pal.OnChange = [&] { events.push_back("change"); };
    pal.OnDialogClosed = [&] { events.push_back("closed"); };

    // A cancelled dialog still reports that it closed, but it must not report a colour change or
    // add the custom row.
    AnswerColorDialog(std::nullopt);
    pal.MoreColorsBtn->click();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(pal.Layout().Extra);

    events.clear();
    AnswerColorDialog(kUnlisted);
    pal.MoreColorsBtn->click();
    // The order is fixed: the closing is reported before the change.
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "change"}));
    EXPECT_EQ(pal.CurrentColor, kUnlisted);
    EXPECT_EQ(GetOptionsHolder().ColorScheme.MoreCols, int32_t(kUnlisted));
    ASSERT_TRUE(pal.Layout().Extra);
    EXPECT_EQ(pal.ColorButtons.back()->Color(), kUnlisted);
    EXPECT_TRUE(pal.ColorButtons.back()->isChecked());
}

// The dialog's custom colours are the options' bytes: a slot the user sets is stored, the
// others stay unset, and the next dialog shows the stored ones again.
TEST_F(ColorPalTest, TheColourDialogKeepsItsCustomColoursInTheOptions)
{
    // Four bytes make a slot: red, green, blue and 0 once set, or four times 0xFF while unset.
    // Slot 1 is therefore bytes 4 to 7.
    auto &bytes = GetOptionsHolder().ColorScheme.CustomColors;
    bytes.fill(0xFF);
    TColorPal pal;
    pal.Arrange();
    OnNextModalWindow([](QWidget *modal) {
        // The dialog is rejected after this, so the test also shows that custom colours are kept
        // even when no colour is chosen.
        QColorDialog::setCustomColor(1, QColor(0x11, 0x22, 0x33));
        static_cast<QColorDialog *>(modal)->reject();
    });
    pal.MoreColors();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x22, 0x33, 0, 0xFF, 0xFF, 0xFF,
                                    0xFF}));

    // Qt holds these slots for the whole process. Overwriting slot 1 with white makes sure the
    // colour seen next was loaded from the options and not left over from the first dialog.
    QColorDialog::setCustomColor(1, Qt::white);
    QColor shown;
    OnNextModalWindow([&](QWidget *modal) {
        shown = QColorDialog::customColor(1);
        static_cast<QColorDialog *>(modal)->reject();
    });
    pal.MoreColors();
    EXPECT_EQ(shown, QColor(0x11, 0x22, 0x33));
}

TEST_F(ColorPalTest, TheComboDropsThePaletteUnderItAndAChoiceClosesIt)
{
    Palette() = PaletteOf(16);
    QWidget window;
    window.resize(400, 400);
    // The window owns the combo box as its Qt parent, so it needs no delete.
    auto *combo = new TColorPalComboBox(&window);
    combo->setGeometry(10, 10, 120, 24);
    int32_t changes = 0;
    combo->OnChange = [&] { ++changes; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Two different things share a name here: the combo's Palette() is the drop-down widget, while
    // the fixture's Palette() is the colour list in the options.
    TColorPal &pal = *combo->Palette();
    pal.CurrentColor = Palette()[1];

    combo->showPopup();
    ASSERT_TRUE(combo->Form()->isVisible());
    // The pop-up's corner is the combo's lower left one, since the combo is 24 pixels high.
    EXPECT_EQ(combo->Form()->geometry().topLeft(), combo->mapToGlobal(QPoint(0, 24)));
    EXPECT_EQ(combo->Form()->size(), pal.size());
    QTest::mouseClick(pal.ColorButtons[5], Qt::LeftButton);
    EXPECT_FALSE(combo->Form()->isVisible());
    EXPECT_EQ(pal.CurrentColor, Palette()[6]);
    EXPECT_EQ(changes, 1);

    // Esc and a click outside close it without a change.
    combo->showPopup();
    QTest::keyClick(combo->Form(), Qt::Key_Escape);
    EXPECT_FALSE(combo->Form()->isVisible());
    combo->showPopup();
    ASSERT_TRUE(combo->Form()->isVisible());
    // Sent to the native window handle and not to the widget, so the click takes Qt's normal input
    // route, where an open pop-up gets to handle it. A click sent to the widget would bypass that.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(390, 390));
    EXPECT_FALSE(combo->Form()->isVisible());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pal.CurrentColor, Palette()[6]);
}

// Each button shows its colour in the middle; a special button shows its swatch at its
// left, or none. With QM_SCREENSHOT_DIR set the palette is saved there as a picture.
TEST_F(ColorPalTest, ButtonsPaintTheirColoursAndTheSpecialsTheirSwatches)
{
    Palette() = DefaultColorPalette();
    TColorPal pal;
    pal.ShowSpecial = {true, true};
    pal.SpecialColor = {kAutomaticColor, kNoColor};
    pal.SpecialSwatch = {0x000000, kNoSwatch};
    pal.SpecialCaption = {"Auto", "(None)"};
    pal.CurrentColor = kUnlisted;
    pal.Arrange();
    const QImage shown = pal.grab().toImage();
    if (const char *folder = std::getenv("QM_SCREENSHOT_DIR"))
        shown.save(QString::fromUtf8(folder) + "/color-palette.png");
    // Samples one pixel at the button's middle height, dx pixels from its left edge.
    const auto colorAt = [&](const QRect &r, int dx) {
        return platform::ColorRefOf(shown.pixelColor(r.left() + dx, r.center().y()));
    };
    for (TColorPalButton *button : pal.ColorButtons)
        ASSERT_EQ(colorAt(button->geometry(), button->width() / 2), button->Color());
    EXPECT_EQ(pal.ColorButtons.back()->Color(), kUnlisted);
    const QRect automatic = pal.SpecialButtons[0]->geometry();
    const QRect none = pal.SpecialButtons[1]->geometry();
    // The swatch is expected in a square at the left as wide as the button is high, so half the
    // height from the left lands in its middle.
    EXPECT_EQ(colorAt(automatic, automatic.height() / 2), 0x000000u);
    // With no swatch, that same spot must match the pixel next to the left edge, which is plain
    // button background.
    EXPECT_EQ(colorAt(none, none.height() / 2), colorAt(none, 1)) << "no swatch drawn";
}

// From greys 1, 2, 3, deleting the last leaves 1, 2 with grey 2 selected; deleting the first then
// leaves grey 2 at index 0. Deleting that one too gives kNone.
TEST(EditColPalModel, DeletingKeepsThePlaceOrTakesTheNewLastAndEmptiesToNoSelection)
{
    TEditColPalModel model(PaletteOf(3));
    EXPECT_EQ(model.Selection(), 0);
    model.Select(2);
    model.Delete();
    EXPECT_EQ(model.Selection(), 1) << "the new last item";
    model.Select(0);
    model.Delete();
    EXPECT_EQ(model.Selection(), 0) << "the same place";
    EXPECT_EQ(model.Colors(), (std::vector<uint32_t>{0x020202}));
    model.Delete();
    EXPECT_EQ(model.Selection(), TEditColPalModel::kNone);
    EXPECT_FALSE(model.CanChange() || model.CanDelete() || model.CanMoveUp() ||
                 model.CanMoveDown());
    // The automatic entry is not among the model's colours but leads the stored list, even when
    // the list is otherwise empty.
    EXPECT_EQ(model.PaletteList(), std::vector<uint32_t>{kAutomaticColor});
}

TEST(EditColPalModel, MovesFollowTheItemAndTheArrowsStopAtTheEnds)
{
    TEditColPalModel model(PaletteOf(3));
    // The steps run on one model, so each starts from the order the previous one left. The first
    // and fourth push against an end and must change nothing.
    const struct
    {
        void (TEditColPalModel::*operation)();
        std::vector<uint32_t> colors;
        int32_t selection;
        bool up, down;
    } steps[] = {
        {&TEditColPalModel::MoveUp, {0x010101, 0x020202, 0x030303}, 0, false, true},
        {&TEditColPalModel::MoveDown, {0x020202, 0x010101, 0x030303}, 1, true, true},
        {&TEditColPalModel::MoveDown, {0x020202, 0x030303, 0x010101}, 2, true, false},
        {&TEditColPalModel::MoveDown, {0x020202, 0x030303, 0x010101}, 2, true, false},
        {&TEditColPalModel::MoveUp, {0x020202, 0x010101, 0x030303}, 1, true, true},
    };
    for (const auto &s : steps) {
        (model.*s.operation)();
        EXPECT_EQ(model.Colors(), s.colors);
        EXPECT_EQ(model.Selection(), s.selection);
        EXPECT_EQ(model.CanMoveUp(), s.up);
        EXPECT_EQ(model.CanMoveDown(), s.down);
    }
}

TEST(EditColPalModel, NewSelectsAListedColourAndAppendsAnother)
{
    TEditColPalModel model({kAutomaticColor});
    model.Add(kUnlisted);
    model.Add(kRed);
    // The colour is already listed at index 0, so adding it again only moves the selection back
    // there from the appended red.
    model.Add(kUnlisted);
    EXPECT_EQ(model.Colors(), (std::vector<uint32_t>{kUnlisted, kRed}));
    EXPECT_EQ(model.Selection(), 0);
    // Replaces the selected colour in place, which is index 0 after the repeated add.
    model.Change(0x00FF00);
    EXPECT_EQ(model.Colors()[0], 0x00FF00u);
    model.RestoreDefault();
    EXPECT_EQ(model.PaletteList(), DefaultColorPalette());
    EXPECT_EQ(model.Selection(), 0);
}

TEST_F(ColorPalTest, CustomizeColorsStoresTheListOnOkOnly)
{
    Palette() = PaletteOf(2);
    // Both colours are deleted inside the dialog before it is rejected; the unchanged palette
    // afterwards shows that the dialog edits a copy.
    OnNextModalWindow([](QWidget *modal) {
        auto *form = static_cast<TEditColPalForm *>(modal);
        form->DelBtn->click();
        form->DelBtn->click();
        // An empty list leaves only "New..." and "Restore Default".
        EXPECT_EQ(form->LstBx->count(), 0);
        EXPECT_EQ(form->LstBx->currentRow(), -1);
        for (QPushButton *button : {form->EditBtn, form->DelBtn, form->UpBtn, form->DownBtn})
            EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(form->B->isEnabled());
        EXPECT_TRUE(form->RestoreBtn->isEnabled());
        form->reject();
    });
    EXPECT_FALSE(RunCustomizeColorsDialog(nullptr));
    EXPECT_EQ(Palette(), PaletteOf(2));

    OnNextModalWindow([](QWidget *modal) {
        auto *form = static_cast<TEditColPalForm *>(modal);
        // Row 1 is 0x020202, since the dialog's rows leave out the automatic entry. Moving it up
        // swaps the two greys, and the stored list gets the automatic entry in front again.
        form->LstBx->setCurrentRow(1);
        form->UpBtn->click();
        EXPECT_EQ(form->LstBx->currentRow(), 0);
        EXPECT_EQ(form->LstBx->item(0)->text(), "RGB(2,2,2)");
        form->accept();
    });
    EXPECT_TRUE(RunCustomizeColorsDialog(nullptr));
    EXPECT_EQ(Palette(), (std::vector<uint32_t>{kAutomaticColor, 0x020202, 0x010101}));
}

TEST_F(ColorPalTest, CustomizeFromThePaletteArrangesItAnew)
{
    Palette() = PaletteOf(2);
    TColorPal pal;
    pal.Arrange();
    int32_t closed = 0, changed = 0;
    pal.OnDialogClosed = [&] { ++closed; };
    pal.OnPaletteChanged = [&] { ++changed; };
    OnNextModalWindow([](QWidget *modal) {
        static_cast<TEditColPalForm *>(modal)->RestoreBtn->click();
        static_cast<TEditColPalForm *>(modal)->accept();
    });
    pal.CustomizeBtn->click();
    // One button for each default entry after the first and none for a custom colour, so the
    // palette was rebuilt from the new list without a custom row.
    EXPECT_EQ(pal.ColorButtons.size(), DefaultColorPalette().size() - 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(changed, 1);
}

} // namespace
