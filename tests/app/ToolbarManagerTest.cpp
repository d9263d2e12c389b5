// The toolbar manager's answers: what a combo's input runs or warns about, the columns of
// a long drop-down and the place of the colour pop-up, and the character format the
// toolbar shows.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "embedded/UITextIds.h"
#include "foundation/colors/BasicColors.h"

#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarDropDownPlacing.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "editing/FormatBrush.h"

#include <gtest/gtest.h>

namespace {

// Checks the toolbar's decisions apart from their effects. The first tests pass plain states and
// rectangles to ComboOutcome, DropDownColumns and ColorPopupPosition and compare the returned
// values, with no session needed. The fixture's tests then send input through TToolbarManager in a
// running session and watch which commands reach the recording handlers, which messages appear and
// what the format brush holds. Mouse mode and brush are shared by the program, so a test sets what
// it needs before it calls the manager.
struct ComboCase
{
    const char *name;
    TComboState state;
    TComboOutcome::Kind what;
    int32_t valueOrText; // the value run, or the warning's text id
    std::vector<const char16_t *> args;
};

// Fills in the command and the text only. The cases rely on the other fields keeping their
// defaults: no chosen item, no Format Brush mode, no size shown for the selection and an unchanged
// style list.
TComboState Typed(TCommandId command, std::u16string text)
{
    TComboState state;
    state.Command = command;
    state.Text = std::move(text);
    return state;
}

TEST(ToolbarComboInputTest, TypedNumbersRunOrAreRefusedWithTheirRange)
{
    // The text is not a number, yet the case expects 75 to run: the value of a chosen item takes
    // precedence over parsing the text.
    TComboState zoomItem = Typed(kCmdZoom, u"Page width");
    zoomItem.SelectedValue = 75;
    // An emptied size box has three meanings. In Format Brush mode it runs with the unset value,
    // over a selection with one size it warns, and over mixed sizes it does nothing.
    TComboState brushEmpty = Typed(kCmdFontSize, u"");
    brushEmpty.FormatBrush = true;
    TComboState sizeShownEmpty = Typed(kCmdFontSize, u"");
    sizeShownEmpty.SelectionHasSize = true;
    // Zero and letters count as invalid numbers, while other numbers outside the limits get the
    // range warning. Font sizes run as twice the typed number, so that halves stay whole: 10.5
    // gives 21 and 1000 gives 2000. The limits still apply to what was typed, so 0.4 and 1000.5
    // are refused with 1 and 1000 in the message.
    const ComboCase cases[] = {
        {"zoom as letters",
         Typed(kCmdZoom, u"abc"),
         TComboOutcome::Warn,
         kTextTheSpecifiedNumberIsInvalid,
         {}},
        {"zoom 0",
         Typed(kCmdZoom, u"0"),
         TComboOutcome::Warn,
         kTextTheSpecifiedNumberIsInvalid,
         {}},
        {"zoom 5",
         Typed(kCmdZoom, u"5"),
         TComboOutcome::Warn,
         kTextTheNumberMustBeBetweenAnd,
         {u"10", u"500"}},
        {"zoom 501",
         Typed(kCmdZoom, u"501"),
         TComboOutcome::Warn,
         kTextTheNumberMustBeBetweenAnd,
         {u"10", u"500"}},
        {"zoom 150 %", Typed(kCmdZoom, u"150 %"), TComboOutcome::RunWithValue, 150, {}},
        {"zoom 10", Typed(kCmdZoom, u"10"), TComboOutcome::RunWithValue, 10, {}},
        {"zoom item", zoomItem, TComboOutcome::RunWithValue, 75, {}},
        {"size 0.4",
         Typed(kCmdFontSize, u"0.4"),
         TComboOutcome::Warn,
         kTextTheNumberMustBeBetweenAnd,
         {u"1", u"1000"}},
        {"size 10.5", Typed(kCmdFontSize, u"10.5"), TComboOutcome::RunWithValue, 21, {}},
        {"size 1", Typed(kCmdFontSize, u"1"), TComboOutcome::RunWithValue, 2, {}},
        {"size 1000", Typed(kCmdFontSize, u"1000"), TComboOutcome::RunWithValue, 2000, {}},
        {"size 1000.5",
         Typed(kCmdFontSize, u"1000.5"),
         TComboOutcome::Warn,
         kTextTheNumberMustBeBetweenAnd,
         {u"1", u"1000"}},
        {"size 0",
         Typed(kCmdFontSize, u"0"),
         TComboOutcome::Warn,
         kTextTheSpecifiedNumberIsInvalid,
         {}},
        {"size as letters",
         Typed(kCmdFontSize, u"big"),
         TComboOutcome::Warn,
         kTextTheSpecifiedNumberIsInvalid,
         {}},
        {"size emptied in Format Brush mode",
         brushEmpty,
         TComboOutcome::RunWithValue,
         kUnsetValue,
         {}},
        {"size emptied over mixed sizes", Typed(kCmdFontSize, u""), TComboOutcome::None, 0, {}},
        {"size emptied over one size",
         sizeShownEmpty,
         TComboOutcome::Warn,
         kTextTheSpecifiedNumberIsInvalid,
         {}},
        {"outline level typed, no item", Typed(kCmdOutlineLevel, u"2"), TComboOutcome::None, 0, {}},
    };
    for (const ComboCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TComboOutcome outcome = ComboOutcome(c.state);
        // The kind decides which fields of the outcome have a meaning, so a mismatch ends the test
        // here instead of comparing fields that were not filled.
        ASSERT_EQ(outcome.What, c.what);
        if (c.what == TComboOutcome::Warn) {
            EXPECT_EQ(outcome.Warning.textId, c.valueOrText);
            // The counts must agree before the loop below indexes both lists.
            ASSERT_EQ(outcome.Warning.args.size(), c.args.size());
            for (size_t i = 0; i < c.args.size(); ++i)
                EXPECT_EQ(outcome.Warning.args[i], c.args[i]);
        } else if (c.what == TComboOutcome::RunWithValue) {
            EXPECT_EQ(outcome.Command, c.state.Command);
            EXPECT_EQ(outcome.Value, c.valueOrText);
        }
    }
}

TEST(ToolbarComboInputTest, NameCombosRunWithTheirText)
{
    const TComboOutcome font = ComboOutcome(Typed(kCmdFont, u"Liberation Serif"));
    EXPECT_EQ(font.What, TComboOutcome::RunWithText);
    EXPECT_EQ(font.Text, "Liberation Serif");
    EXPECT_EQ(ComboOutcome(Typed(kCmdStyle209050, u"Heading 1")).Text, "Heading 1");
    // The same text that ran above must do nothing once the style list is marked as changed.
    TComboState stale = Typed(kCmdStyle209050, u"Heading 1");
    stale.StyleListChanged = true;
    EXPECT_EQ(ComboOutcome(stale).What, TComboOutcome::None);
}

TEST(ToolbarDropDownPlacingTest, LongMenusSplitIntoEvenColumnsThatFitBesideTheButton)
{
    // The room for a menu is the larger of the spaces above and below the button, less the margin.
    // A button ending at 100 leaves (1000 - 100 - 4) / 20 = 44 items, which the limit of twelve
    // then cuts.
    const TRect workArea{0, 0, 1600, 1000};
    constexpr int32_t kItem = 20;
    constexpr int32_t kMargin = 4;
    struct Case
    {
        int32_t items;
        TRect button;
        // Items in a column first, then the number of columns.
        TMenuColumns expected;
    };
    // Columns are counted first and the items are then spread over them. Thirteen items at twelve
    // a column need two columns, and 13 / 2 rounded up makes 7 in a column. Under the button that
    // ends at 950 there is room for (50 - 4) / 20 = 2, so seven columns are needed.
    const Case cases[] = {
        {5, {10, 80, 40, 100}, {5, 1}},   // one column
        {12, {10, 80, 40, 100}, {12, 1}}, // at most twelve a column
        {13, {10, 80, 40, 100}, {7, 2}},  // spread evenly: 7 and 6
        {30, {10, 80, 40, 100}, {10, 3}},
        {13, {10, 900, 40, 920}, {7, 2}}, // the larger room is above the button
        {13, {10, 40, 40, 60}, {7, 2}},
        {13, {10, 0, 40, 950}, {2, 7}}, // room for two under a tall button, none above
        {3, {10, 0, 40, 1000}, {1, 3}}, // no room at all: one item a column
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items under " << c.button.bottom);
        EXPECT_EQ(DropDownColumns(c.items, kItem, c.button, workArea, kMargin), c.expected);
    }
    const TRect tall{10, 0, 40, 944}; // (56 - 4) / 20: two items a column
    // Five items at two a column need three columns, filled with 2, 2 and 1.
    EXPECT_EQ(DropDownColumns(5, kItem, tall, workArea, kMargin), (TMenuColumns{2, 3}));
}

TEST(ToolbarDropDownPlacingTest, TheColourPopUpOpensUnderItsButtonOrAboveNearTheBottom)
{
    const TRect workArea{0, 0, 1600, 1000};
    const TRect button{100, 50, 130, 80};
    EXPECT_EQ(ColorPopupPosition(button, 200, 300, workArea, true), (TPoint{100, 80}));
    // The last argument changes only the left edge here: with false the pop-up moves two pixels to
    // the right.
    EXPECT_EQ(ColorPopupPosition(button, 200, 300, workArea, false), (TPoint{102, 80}));
    const TRect nearRight{1500, 50, 1530, 80};
    // 1500 + 200 would pass the right edge at 1600, so the pop-up is moved left to 1600 - 200 =
    // 1400 and still opens below the button.
    EXPECT_EQ(ColorPopupPosition(nearRight, 200, 300, workArea, true), (TPoint{1400, 80}));
    const TRect nearBottom{100, 800, 130, 830};
    // 830 + 300 = 1130 is past the bottom at 1000, so the pop-up ends at the button's top: 800 -
    // 300 = 500.
    EXPECT_EQ(ColorPopupPosition(nearBottom, 200, 300, workArea, true), (TPoint{100, 500}));
    const TRect justFits{100, 670, 130, 700};
    // 700 + 300 is exactly 1000. Touching the bottom edge still counts as fitting.
    EXPECT_EQ(ColorPopupPosition(justFits, 200, 300, workArea, true), (TPoint{100, 700}));
}

class ToolbarManagerTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    // Format Brush mode belongs to the shared command manager, not to this fixture's toolbar
    // manager, and would otherwise carry over into the next test.
    void TearDown() override { GetCommandManager().SetMouseMode(mmNormal); }

    TToolbarManager manager{{1920, 96}};
    ScriptedFileDialogs dialogs_;
};

TEST_F(ToolbarManagerTest, ComboInputRunsItsCommandOrWarnsAndRunsNothing)
{
    ExecuteCommand(kCmdCreateANewDocument);
    // The commands with a data value are recorded as their executor receives them.
    std::vector<std::pair<TCommandId, int32_t>> ran;
    // Takes the place of the executor for the whole band that contains the zoom command. The data
    // pointer refers to an int32_t, which is copied out during the call.
    GetCommandManager().SetParamHandler(
        *ParamSubBandOf(kCmdZoom),
        [&ran](TCommandId id, void *data) { ran.emplace_back(id, *static_cast<int32_t *>(data)); });
    manager.ComboChange(Typed(kCmdZoom, u"150 %"));
    EXPECT_TRUE(messages.empty());
    manager.ComboChange(Typed(kCmdZoom, u"abc"));
    manager.ComboChange(Typed(kCmdZoom, u"5"));
    // A single entry shows that the two refused inputs ran nothing. They appear only as messages,
    // in the order in which they were typed.
    EXPECT_EQ(ran, (std::vector<std::pair<TCommandId, int32_t>>{{kCmdZoom, 150}}));
    EXPECT_EQ(messages, (std::vector<AnsiString>{"The specified number is invalid.",
                                                 "The number must be between 10 and 500."}));
}

TEST_F(ToolbarManagerTest, TheCurrentCharFormatIsTheBrushsTheSelectionsStartOrTheTypingFormat)
{
    TDoc &doc = OpenRtf(dialogs_, "format.rtf", "a{\\b b}c");
    // Caret and anchor at the same place mean an empty selection, for which the typing format set
    // below decides.
    doc.Caret = doc.Anchor = {0, 1};
    doc.TypingFormat.Typing[caSize] = 30;
    EXPECT_EQ(GetCurrentCharFormat(doc)[caSize], 30);
    doc.Anchor = {0, 1};
    doc.Caret = {0, 2}; // "b" selected: its own format, not the one before it
    EXPECT_EQ(GetCurrentCharFormat(doc)[caBold], 1);
    // With the ends swapped the caret comes before the anchor. The answer must still come from the
    // earlier of the two positions, whichever end it is.
    std::swap(doc.Caret, doc.Anchor);
    EXPECT_EQ(GetCurrentCharFormat(doc)[caBold], 1);
    // The selection still covers the bold "b", so 44 can only come from the brush: its mode takes
    // precedence over the document.
    FormatBrush().CharAttrs[caSize] = 44;
    GetCommandManager().SetMouseMode(mmFormatBrush);
    EXPECT_EQ(GetCurrentCharFormat(doc)[caSize], 44);
}

TEST_F(ToolbarManagerTest, ColoursChosenInFormatBrushModeGoToTheBrush)
{
    struct Case
    {
        const char *name;
        TCommandId command;
        int32_t underline; // the brush's underline style before
        int32_t color;
        TCharAttr attr;
        int32_t underlineAfter;
    };
    // Only a real colour adds an underline, and only where there is none or the style is unset. An
    // existing style 3 is kept. The last two rows show that other colours leave the underline
    // alone.
    const Case cases[] = {
        {"underline colour adds a single underline to none", kCmdUnderlineColor, 0, kRed,
         caUnderlineColor, 1},
        {"underline colour adds a single underline to unset", kCmdUnderlineColor, kUnsetCharAttr,
         kRed, caUnderlineColor, 1},
        {"underline colour keeps a double underline", kCmdUnderlineColor, 3, kRed, caUnderlineColor,
         3},
        {"automatic underline colour adds no underline", kCmdUnderlineColor, 0, kAutoColor,
         caUnderlineColor, 0},
        {"highlight", kCmdHighlight, 0, kRed, caHighlight, 0},
        {"font colour", kCmdFontColor, 0, kRed, caColor, 0},
    };
    GetCommandManager().SetMouseMode(mmFormatBrush);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because several rows set the same attribute to the same red and a
        // leftover would pass for a new result.
        ClearCharAttrs(FormatBrush().CharAttrs);
        FormatBrush().CharAttrs[caUnderline] = c.underline;
        manager.ColorChosen(c.command, c.color);
        EXPECT_EQ(FormatBrush().CharAttrs[c.attr], c.color);
        EXPECT_EQ(FormatBrush().CharAttrs[caUnderline], c.underlineAfter);
    }
}

TEST_F(ToolbarManagerTest, AnUnderlineColourOnTextWithoutUnderlineAlsoUnderlinesIt)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc &doc = *Dispatcher().Document(0);
    std::vector<std::pair<TCommandId, int32_t>> ran;
    const auto record = [&ran](TCommandId id, void *data) {
        ran.emplace_back(id, *static_cast<int32_t *>(data));
    };
    // The underline command expected below has no handler of its own here. It is recorded because
    // its id lies in one of these two bands.
    GetCommandManager().SetParamHandler(*ParamSubBandOf(kCmdFontColorValue), record);
    GetCommandManager().SetParamHandler(*ParamSubBandOf(215100), record);
    using Runs = std::vector<std::pair<TCommandId, int32_t>>;

    // Nothing is selected in the new document, so the typing format tells whether the text is
    // underlined. With 0 the colour runs first and the single underline follows.
    doc.TypingFormat.Typing[caUnderline] = 0;
    manager.ColorChosen(kCmdUnderlineColor, kBlue);
    EXPECT_EQ(ran, (Runs{{kCmdFontColorValue, kBlue}, {kCmdUnderlineKind, 1}}));

    ran.clear();
    // The text is already underlined, so only the colour may run. A second command would replace
    // style 3 with a single line.
    doc.TypingFormat.Typing[caUnderline] = 3;
    manager.ColorChosen(kCmdUnderlineColor, kBlue);
    EXPECT_EQ(ran, (Runs{{kCmdFontColorValue, kBlue}}));

    ran.clear();
    // Cell shading runs under its own value command and adds no underline command.
    manager.ColorChosen(kCmdCellShading, kBlue);
    EXPECT_EQ(ran, (Runs{{215100, kBlue}}));
}

} // namespace
