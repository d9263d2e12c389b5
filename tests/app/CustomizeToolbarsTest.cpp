// The Customize Toolbars model: the toolbars listed by style, the classic toolbar that
// cannot be switched off, the commands offered for the customised toolbar, the widths
// stored as 0 at their default, "Restore Default" only after a change, and Cancel bringing
// back both configurations and the style; the View > Toolbars commands on the view options.
#include "app/dialogs/CustomizeToolbars.h"
#include "app/commands/view/ToolbarViewCommands.h"
#include "app/shell/toolbars/MainToolbarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarImageTables.h"
#include "app/shell/toolbars/ToolbarTypes.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/app/ScriptedFileDialogs.h"
#include "tests/app/SessionFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>

namespace {

// Index of the style in View.Toolbars; as the view command test below shows, byte 0 holds whether
// the toolbars are shown and byte 2 their place.
constexpr size_t kStyleByte = 1;

// Gives each test a fresh manager at 96 dpi and a model working on it. The view options are global
// to the process, so their toolbar bytes are saved and put back around each test. Members are
// built in declaration order: manager_ must stay above model_, which takes it in its constructor,
// and applied_ counts the calls of the model's apply callback.
class CustomizeToolbarsTest : public ::testing::Test
{
protected:
    void SetUp() override { savedToolbars_ = GetOptionsHolder().View.Toolbars; }
    void TearDown() override { GetOptionsHolder().View.Toolbars = savedToolbars_; }

    TToolbarManager manager_{{1920, 96}};
    int applied_ = 0;
    TCustomizeToolbarsModel model_{manager_, [this] { ++applied_; }};
    PackedBytes savedToolbars_{};
};

bool Contains(const std::vector<int> &types, int type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Type 19 is the table toolbar, which the band adds only while the caret's context asks for it, so
// it is listed here only after SetCustomizeContext. In the classic style the list shrinks to two
// entries, and the first of them is locked: switching it off is ignored without an error, and it
// stays the customised type.
TEST_F(CustomizeToolbarsTest, TheListedToolbarsFollowTheStyle)
{
    std::vector<int> bands = model_.ListedTypes();
    EXPECT_TRUE(Contains(bands, 0));
    EXPECT_TRUE(Contains(bands, kHelpToolbar));
    EXPECT_FALSE(Contains(bands, 19)) << "context toolbars only when their customizing is on";
    model_.SetCustomizeContext(true);
    EXPECT_TRUE(Contains(model_.ListedTypes(), 19));

    model_.SetStyle(tsClassic);
    EXPECT_EQ(model_.ListedTypes(), (std::vector<int>{kCustomToolbar1, kDocumentBarToolbar}));
    EXPECT_TRUE(model_.IsTypeLocked(kCustomToolbar1));
    model_.SetTypeEnabled(kCustomToolbar1, false);
    EXPECT_TRUE(model_.IsTypeEnabled(kCustomToolbar1)) << "the classic toolbar stays";
    EXPECT_EQ(model_.CustomizedType(kCustomToolbar1), kCustomToolbar1);
}

// CustomizedType answers -1 for a type that is switched off, and AvailableCommands takes that -1
// and gives an empty list, without even the separator and row break. Switching the type on again
// makes it customisable at once.
TEST_F(CustomizeToolbarsTest, AnUncheckedToolbarIsNotCustomized)
{
    ASSERT_TRUE(model_.IsTypeEnabled(2));
    model_.SetTypeEnabled(2, false);
    EXPECT_FALSE(model_.IsTypeEnabled(2));
    EXPECT_EQ(model_.CustomizedType(2), -1) << "no instructions, no available commands";
    EXPECT_TRUE(model_.Settings().Customized);
    EXPECT_EQ(model_.AvailableCommands(-1, 0), std::vector<int32_t>{});
    model_.SetTypeEnabled(2, true);
    EXPECT_EQ(model_.CustomizedType(2), 2);
}

TEST_F(CustomizeToolbarsTest, CommandsAlreadyOnTheToolbarAreNeverOffered)
{
    TToolbarSettings &settings = model_.Settings();
    EXPECT_EQ(model_.AvailableCommands(0, 0),
              (std::vector<int32_t>{kCmdToolbarSeparator, kCmdToolbarRowBreak}))
        << "the File toolbar holds all its commands by default";
    // An explicit list replaces the default one, so with a single command left on the toolbar the
    // other File commands become free to offer.
    settings.CommandLists[0] = std::vector<int32_t>{kCmdCreateANewDocument};
    const std::vector<int32_t> offered = model_.AvailableCommands(0, 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kCmdCreateANewDocument), 0);
    EXPECT_GT(offered.size(), 10u);
    // Separators and row breaks are layout items, not commands, so the picture check passes over
    // them; each remaining offer must have an image index above 0.
    for (int32_t command : offered)
        if (!IsToolbarLayoutItem(command))
            EXPECT_GT(GetCommandImageIndex(command), 0) << command;
    // A user toolbar offers the chosen category's commands.
    const std::vector<int32_t> custom = model_.AvailableCommands(kCustomToolbar1, 2);
    EXPECT_NE(std::find(custom.begin(), custom.end(), kCmdFont), custom.end())
        << "combos are offered without a picture";
}

TEST_F(CustomizeToolbarsTest, WidthsAtTheirDefaultAreStoredAsZero)
{
    // The default depends on the current settings and the dpi, so it is computed from the model's
    // own settings, not written as a number. A width 40 above it is stored as it is, while setting
    // exactly the default stores 0.
    const int32_t defaultWidth = GetToolbarDefaultWidth(model_.Settings(), 0, 96, ToolbarMetrics());
    model_.SetToolbarWidth(0, defaultWidth + 40);
    EXPECT_EQ(model_.Settings().ToolbarWidths[0], defaultWidth + 40);
    model_.SetToolbarWidth(0, defaultWidth);
    EXPECT_EQ(model_.Settings().ToolbarWidths[0], 0);
}

// The width of a band at the left or right, dragged by its red edge, the same way.
TEST_F(CustomizeToolbarsTest, ASideBandsDraggedWidthIsStoredAsZeroAtItsDefault)
{
    // A reference, not a copy: the expectations below read what the model has just stored.
    const TToolbarSettings &settings = model_.Settings();
    const int32_t defaultWidth =
        DefaultVerticalBandWidth(settings.ButtonSize, settings.CompactSpacing, 96);
    model_.SetVerticalBandWidth(defaultWidth + 30);
    EXPECT_EQ(model_.Settings().VerticalBandWidth, defaultWidth + 30);
    EXPECT_TRUE(model_.CanRestoreDefaults());
    model_.SetVerticalBandWidth(defaultWidth);
    EXPECT_EQ(model_.Settings().VerticalBandWidth, 0);
}

// Zero has two meanings here. As a stored value it stands for the type's default row count, but as
// an argument it is no valid count. SetVerticalRows(0, 0) must therefore leave rows + 2 in place
// and not fall back to the default.
TEST_F(CustomizeToolbarsTest, ASideBandsRowsAreStoredAsZeroAtTheTypesDefault)
{
    const int32_t rows = ToolbarTypeInfo(0).VerticalRows;
    model_.SetVerticalRows(0, rows + 2);
    EXPECT_EQ(model_.Settings().VerticalRows[0], rows + 2);
    model_.SetVerticalRows(0, 0); // no row at all: ignored
    EXPECT_EQ(model_.Settings().VerticalRows[0], rows + 2);
    model_.SetVerticalRows(0, rows);
    EXPECT_EQ(model_.Settings().VerticalRows[0], 0);
}

TEST_F(CustomizeToolbarsTest, RestoreDefaultAndCancel)
{
    EXPECT_FALSE(model_.CanRestoreDefaults());
    // Copies taken before the first change; references would follow the edits and make the
    // comparisons after Cancel meaningless.
    const TToolbarSettings bands = manager_.Settings(tsToolBands);
    const TToolbarSettings classic = manager_.Settings(tsClassic);
    model_.SetButtonSize(tbsLarge);
    model_.SetCommandRows(2);
    model_.SetCommandRows(9); // out of range: ignored
    model_.RunOption(1503);
    EXPECT_TRUE(model_.CanRestoreDefaults());
    EXPECT_EQ(model_.Settings().ButtonSize, tbsLarge);
    EXPECT_EQ(model_.Settings().CommandRows, 2);
    EXPECT_EQ(model_.OptionState(1503), 1);
    model_.SetStyle(tsClassic);
    model_.SetIconBrightness(4);
    // Five calls change something: button size, command rows, option 1503, style and brightness.
    // The rejected SetCommandRows(9) is not counted on, hence "at least".
    EXPECT_GE(applied_, 5) << "every change is applied at once";

    model_.RestoreDefaults();
    EXPECT_FALSE(model_.CanRestoreDefaults());
    EXPECT_EQ(manager_.Settings(tsClassic), classic);

    // The tool bands are edited and then left for the classic style, so Cancel has to bring back a
    // configuration that is not the current one, along with the style byte in the view options.
    model_.SetStyle(tsToolBands);
    model_.SetButtonSize(tbsSmall);
    model_.SetStyle(tsClassic);
    model_.Cancel();
    EXPECT_EQ(manager_.Settings(tsToolBands), bands);
    EXPECT_EQ(manager_.Settings(tsClassic), classic);
    EXPECT_EQ(GetOptionsHolder().View.Toolbars[kStyleByte], tsToolBands);
}

// Drives the commands by writing the option bytes directly; TearDown of the fixture puts them
// back. The place commands are numbered from kCmdFirstToolbarPlace by the value of byte 2, so a 2
// there checks the command at offset 2.
TEST_F(CustomizeToolbarsTest, ToolbarViewCommandsKeepTheirChoiceInTheViewOptions)
{
    PackedBytes &bytes = GetOptionsHolder().View.Toolbars;
    bytes = {1, 0, 0, 0};
    EXPECT_EQ(ToolbarViewCommandState(kCmdShowToolbars), 1);
    EXPECT_TRUE(IsToolbarViewCommandEnabled(kCmdFirstToolbarPlace + 1, false));
    EXPECT_FALSE(IsToolbarViewCommandEnabled(kCmdShowToolbars, true)) << "full screen";
    bytes[2] = 2;
    EXPECT_EQ(ToolbarViewCommandState(kCmdFirstToolbarPlace + 2), 1) << "at the right";
    // Byte 2 still holds 2, yet the classic style reports the first place as chosen and disables
    // the others.
    bytes[1] = tsClassic;
    EXPECT_EQ(ToolbarViewCommandState(kCmdFirstToolbarPlace), 1) << "classic: always the top";
    EXPECT_FALSE(IsToolbarViewCommandEnabled(kCmdFirstToolbarPlace + 1, false));
    EXPECT_EQ(ToolbarViewCommandState(kCmdLastToolbarStyle), 1);
    bytes[0] = 0;
    // With the toolbars hidden the style cannot be chosen, but the show command must stay enabled
    // or they could not be brought back.
    EXPECT_FALSE(IsToolbarViewCommandEnabled(kCmdLastToolbarStyle, false)) << "hidden";
    EXPECT_TRUE(IsToolbarViewCommandEnabled(kCmdShowToolbars, false));
}

} // namespace

namespace {

// The toolbars the band shows: the style's defaults less the switched-off ones, the project
// toolbar, and the context toolbars while their context holds (not while customising).
TEST(ToolbarBandMaskTest, DefaultsContextsAndSwitchedOffToolbars)
{
    TToolbarManager manager({1920, 96});
    const TToolbarSettings &bands = manager.Settings(tsToolBands);
    // One bit per toolbar type: 0x7F covers types 0 to 6, and the Help toolbar adds its own bit.
    const uint32_t defaults = 0x7Fu | (1u << kHelpToolbar); // 7-9 are off by default
    EXPECT_EQ(ToolbarBandMask(bands, {}), defaults);
    EXPECT_EQ(ToolbarBandMask(manager.Settings(tsClassic), {}), 1u << kCustomToolbar1);
    struct Case
    {
        const char *what;
        TBandContext context;
        uint32_t added;
    };
    // Builds a context from the default one with a single change applied, so that each row names
    // only the flags it is about.
    const auto with = [](auto change) {
        TBandContext context;
        change(context);
        return context;
    };
    const Case cases[] = {
        {"a project", with([](TBandContext &c) { c.ProjectOpen = true; }), 1u << 14},
        {"header and footer", with([](TBandContext &c) { c.HeaderFooter = true; }), 1u << 15},
        {"a bulleted list", with([](TBandContext &c) { c.BulletedList = true; }), 1u << 16},
        {"a numbered list", with([](TBandContext &c) { c.NumberedList = true; }), 1u << 17},
        {"a table", with([](TBandContext &c) { c.InOneTable = true; }), 1u << 19},
        {"a split window", with([](TBandContext &c) { c.Split = true; }), 1u << 27},
        {"print preview", with([](TBandContext &c) { c.PrintPreview = true; }), 1u << 29},
        {"customising hides the context",
         with([](TBandContext &c) { c.Customizing = c.InOneTable = c.Split = true; }), 0},
    };
    // Combining with OR checks that a context only adds its bit and takes none of the defaults
    // away. The last row adds 0 although a table and a split are set, because customising
    // suppresses both.
    for (const Case &c : cases)
        EXPECT_EQ(ToolbarBandMask(bands, c.context), defaults | c.added) << c.what;
    // Works on a copy, so the manager's settings stay as they are. Type 2 is a default toolbar and
    // loses its bit; type 19 would be added by the table context but stays out.
    TToolbarSettings off = bands;
    off.DisabledToolbars.push_back(2);
    off.DisabledToolbars.push_back(19);
    TBandContext table;
    table.InOneTable = true;
    EXPECT_EQ(ToolbarBandMask(off, table), defaults & ~(1u << 2)) << "switched off wins";
}

} // namespace

namespace {

// In View.DocBar byte 0 is whether the bar is shown and byte 1 its place: 0 is the tool band, 3
// the left side. Each model remembers the bar as it was when the model was built, so the bytes are
// set first and a local model is used, not the fixture's, which already exists by then.
TEST_F(CustomizeToolbarsTest, TheDocumentBarGoesIntoTheBandAndBackToItsPlace)
{
    PackedBytes &docBar = GetOptionsHolder().View.DocBar;
    const PackedBytes saved = docBar;
    docBar = {1, 3, 1, 0}; // shown at the left
    TCustomizeToolbarsModel model{manager_, [] {}};
    EXPECT_FALSE(model.IsTypeEnabled(kDocumentBarToolbar));
    model.SetTypeEnabled(kDocumentBarToolbar, true);
    EXPECT_EQ(docBar[1], 0) << "in the band";
    EXPECT_TRUE(model.IsTypeEnabled(kDocumentBarToolbar));
    EXPECT_FALSE(model.Settings().Customized) << "not a toolbar setting";
    model.SetTypeEnabled(kDocumentBarToolbar, false);
    EXPECT_EQ(docBar[0], 1);
    EXPECT_EQ(docBar[1], 3) << "back at the left";
    model.SetTypeEnabled(kDocumentBarToolbar, true);
    model.Cancel();
    EXPECT_EQ(docBar[1], 3) << "Cancel restores the document bar";

    // In the band at opening: unchecking hides it.
    docBar = {1, 0, 1, 0};
    // This model found the bar in the band and so has no outside place to return it to; switching
    // it off clears the shown byte.
    TCustomizeToolbarsModel inBand{manager_, [] {}};
    inBand.SetTypeEnabled(kDocumentBarToolbar, false);
    EXPECT_EQ(docBar[0], 0);
    EXPECT_FALSE(inBand.IsTypeEnabled(kDocumentBarToolbar));
    inBand.RestoreDefaults();
    EXPECT_EQ(docBar[0], 1) << "the defaults give back the bar as it was at opening";
    // The fixture restores only View.Toolbars, so the document bar is put back by hand. An ASSERT
    // failing earlier in this test would return before this line.
    docBar = saved;
}

class CustomizeToolbarsFormTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TToolbarManager manager_{{1920, 96}};
    ScriptedFileDialogs dialogs_;
};

// The category box shows for the user toolbars only and names every other toolbar type
// once, the first chosen; its choice decides the commands offered.
TEST_F(CustomizeToolbarsFormTest, TheCategoryBoxServesTheUserToolbarsOnly)
{
    TCustomizeToolbarsModel model(manager_, [] {});
    // User toolbars are off by default, and a type that is off is not customised, so it is
    // switched on before the form selects it.
    model.SetTypeEnabled(kCustomToolbar1, true);
    TCustomizeToolbarsForm form(model);
    form.SelectType(kCustomToolbar1);
    // The form is never shown, so isVisible would be false in any case; isVisibleTo tells whether
    // the box would appear together with the form.
    ASSERT_TRUE(form.CatCmbBx->isVisibleTo(&form));
    constexpr int kUserToolbars = 3;
    // Types 0 to kHelpToolbar make kHelpToolbar + 1 entries, less the three user toolbars.
    ASSERT_EQ(form.CatCmbBx->count(), kHelpToolbar + 1 - kUserToolbars);
    EXPECT_EQ(form.CatCmbBx->currentData().toInt(), 0) << "the first is chosen";
    for (int i = 0; i < form.CatCmbBx->count(); ++i) {
        // The type is read from the item data, since rows and type numbers need not agree once the
        // user toolbars are left out.
        const int type = form.CatCmbBx->itemData(i).toInt();
        EXPECT_TRUE(type < kCustomToolbar1 || type > kCustomToolbar3) << type;
        EXPECT_FALSE(form.CatCmbBx->itemText(i).contains(QLatin1Char('\r'))) << type;
    }
    form.SelectType(0);
    EXPECT_FALSE(form.CatCmbBx->isVisibleTo(&form)) << "the File toolbar offers its own";
    model.Cancel();
}

} // namespace
