// The font band on "One two three": the toggles with their partners, superscript and
// subscript, the size, spacing and offset steps, resetting, copying and pasting the font
// format, clearing the language history, and the toggles changing the Format Brush
// instead of the text while the brush is on.
#include "OneLineDocumentFixture.h"

#include "app/commands/format/FontCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/undo/TOperationHistory.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"

#include <utility>
#include <vector>

namespace {

using AttrValues = std::vector<std::pair<TCharAttr, int32_t>>;

// Works on a document with the single line "One two three", where "One" is 0-3, "two" is 4-7 and
// "three" is 8-13. Tests prepare formatting with Give, run a command on a selection with Run, and
// read the format back by range.
class FontCommandsTest : public OneLineDocumentFixture
{
protected:
    // Formats [from, to) directly, as text read from a file would come.
    void Give(int32_t from, int32_t to, const AttrValues &values)
    {
        // The selection stays on this range afterwards, so a test has to select again before
        // running a command on other text.
        Select(from, to);
        TCharAttrs attrs;
        // All attributes are cleared first, so the request carries only the listed values and
        // formatting from earlier calls stays. That is how tests build up a mixed format with
        // several calls.
        ClearCharAttrs(attrs);
        for (const auto &[attr, value] : values)
            attrs[attr] = value;
        // Goes to the document operation directly and not through a command, so neither the
        // availability rules nor the brush play a part.
        Perform(*doc, TFormatFontRequest{.Fragment = &doc->Selection(), .Attrs = attrs});
    }
    void Run(TCommandId id)
    {
        // A fatal assertion returns from this helper only; the calling test fails but goes on with
        // its next line.
        ASSERT_TRUE(IsCommandEnabled(id)) << id;
        ExecuteCommand(id);
    }
    // Position in the undo history. Tests compare it before and after a command to count the undo
    // steps it added.
    int32_t UndoDepth() const { return doc->History().Index(); }
};

// Each case formats (part of) "two", runs the command on "two" and reads its format.
TEST_F(FontCommandsTest, TogglesSwitchTheirAttributeAndThePartners)
{
    const struct
    {
        const char *name;
        // A part smaller than the word gives a mixed selection: 4-5 makes only "t" bold, and the
        // command then runs on all of 4-7. A mix counts as off, so the toggle turns the attribute
        // on everywhere.
        int32_t from, to; // the part of "two" (4-7) formatted first
        AttrValues given;
        TCommandId command;
        // Only the attributes named here are checked. The partners are listed with 0 to prove that
        // they were switched off, while "shadow keeps outline" lists caOutline with 1 because
        // those two may stand together.
        AttrValues expected;
    } cases[] = {
        {"partly bold becomes bold", 4, 5, {{caBold, 1}}, kCmdBold, {{caBold, 1}}},
        {"all bold loses bold", 4, 7, {{caBold, 1}}, kCmdBold, {{caBold, 0}}},
        {"italic on plain", 4, 7, {}, kCmdItalic, {{caItalic, 1}}},
        {"double underline off", 4, 7, {{caUnderline, 3}}, kCmdDoubleUnderline, {{caUnderline, 0}}},
        {"single becomes double",
         4,
         7,
         {{caUnderline, 1}},
         kCmdDoubleUnderline,
         {{caUnderline, 3}}},
        {"mixed underline takes the style",
         5,
         7,
         {{caUnderline, 1}},
         kCmdWaveUnderline,
         {{caUnderline, 11}}},
        {"heavy wave", 4, 7, {}, kCmdHeavyWaveUnderline, {{caUnderline, 27}}},
        {"small caps clears all caps",
         4,
         7,
         {{caAllCaps, 1}},
         kCmdSmallCaps,
         {{caSmallCaps, 1}, {caAllCaps, 0}}},
        {"all caps clears small caps",
         4,
         7,
         {{caSmallCaps, 1}},
         kCmdAllCaps,
         {{caAllCaps, 1}, {caSmallCaps, 0}}},
        {"strike clears double strike",
         4,
         7,
         {{caDoubleStrike, 1}},
         kCmdStrikeout,
         {{caStrike, 1}, {caDoubleStrike, 0}}},
        {"double strike clears strike",
         4,
         7,
         {{caStrike, 1}},
         kCmdDoubleStrikeout,
         {{caDoubleStrike, 1}, {caStrike, 0}}},
        {"shadow clears emboss",
         4,
         7,
         {{caEmboss, 1}},
         kCmdTextShadow,
         {{caShadow, 1}, {caEmboss, 0}}},
        {"shadow clears engrave",
         4,
         7,
         {{caEngrave, 1}},
         kCmdTextShadow,
         {{caShadow, 1}, {caEngrave, 0}}},
        {"shadow keeps outline",
         4,
         7,
         {{caOutline, 1}},
         kCmdTextShadow,
         {{caShadow, 1}, {caOutline, 1}}},
        {"superscript on subscript",
         4,
         7,
         {{caVerticalPos, 2}},
         kCmdSuperscript,
         {{caVerticalPos, 1}}},
        {"superscript on superscript",
         4,
         7,
         {{caVerticalPos, 1}},
         kCmdSuperscript,
         {{caVerticalPos, 0}}},
        {"subscript on superscript",
         4,
         7,
         {{caVerticalPos, 1}},
         kCmdSubscript,
         {{caVerticalPos, 2}}},
        {"subscript on mixed", 6, 7, {{caVerticalPos, 1}}, kCmdSubscript, {{caVerticalPos, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one document, so what the previous one left on is switched off first.
        // Italic is missing from the list because only one case uses it; a further case that
        // depends on it would need it added here.
        Give(4, 7,
             {{caBold, 0},
              {caUnderline, 0},
              {caSmallCaps, 0},
              {caAllCaps, 0},
              {caStrike, 0},
              {caDoubleStrike, 0},
              {caShadow, 0},
              {caEmboss, 0},
              {caEngrave, 0},
              {caOutline, 0},
              {caVerticalPos, 0}});
        Give(c.from, c.to, c.given);
        Select(4, 7);
        // Read after the preparation, so the difference of one belongs to the command alone. A
        // toggle that also clears its partner must still be a single step.
        const int32_t depth = UndoDepth();
        Run(c.command);
        EXPECT_EQ(UndoDepth(), depth + 1) << "one undo step";
        const TCharAttrs after = FormatOf(4, 7);
        for (const auto &[attr, value] : c.expected)
            EXPECT_EQ(after[attr], value) << "attribute " << attr;
        // "One" is never formatted here, so it may carry no value at all; the check therefore only
        // rules out 1.
        EXPECT_NE(FormatOf(0, 3)[caBold], 1) << "only the selection";
    }
}

// 1 on, 0 off, 2 when the selection mixes; the brush's format while the brush is on.
TEST_F(FontCommandsTest, TheStateOfTogglesFollowsTheSelection)
{
    // After these two calls "t" alone is bold, while the whole of "two" has double underline and
    // subscript. The rows below read their states from that.
    Give(4, 5, {{caBold, 1}});
    Give(4, 7, {{caUnderline, 3}, {caVerticalPos, 2}});
    const struct
    {
        int32_t from, to;
        TCommandId command;
        // Underline on 4-7 gives 0 because the text has the double style, not the single one.
        // Starting at 3 takes in the plain space before "two", which turns an even 1 into a mixed
        // 2.
        int state;
    } cases[] = {
        {4, 7, kCmdBold, 2},
        {4, 5, kCmdBold, 1},
        {0, 3, kCmdBold, 0},
        {4, 7, kCmdDoubleUnderline, 1},
        {4, 7, kCmdUnderline, 0},
        {4, 7, kCmdSubscript, 1},
        {4, 7, kCmdSuperscript, 0},
        {3, 7, kCmdSubscript, 2},
        {3, 7, kCmdDoubleUnderline, 2},
    };
    for (const auto &c : cases) {
        Select(c.from, c.to);
        EXPECT_EQ(GetCommandState(c.command), c.state)
            << c.command << " on " << c.from << "-" << c.to;
    }
    Select(0, 3);
    Run(kCmdFormatBrush);
    // An attribute the brush does not carry shows as 2. The selection made next is the bold "t",
    // whose own state would be 1, so the 2 can only come from the brush.
    FormatBrush().CharAttrs[caBold] = kUnsetCharAttr;
    Select(4, 5);
    EXPECT_EQ(GetCommandState(kCmdBold), 2) << "the brush's format counts";
}

TEST_F(FontCommandsTest, UnderlineCommandsMapToTheModelsStyles)
{
    // Indexed by the distance from kCmdUnderline, so the order must follow the command ids and
    // every id up to kCmdHeavyWaveUnderline needs an entry. An id added in between would shift the
    // rest and make the loop read past the end.
    const int32_t expected[] = {1, 2, 3, 4, 7, 9, 11, 39, 43, 27};
    for (TCommandId id = kCmdUnderline; id <= kCmdHeavyWaveUnderline; ++id)
        EXPECT_EQ(UnderlineStyleOf(id), expected[id - kCmdUnderline]) << id;
}

TEST_F(FontCommandsTest, StepsChangeSizeSpacingAndOffset)
{
    const struct
    {
        TCommandId command;
        TCharAttr attr;
        // From 24 the plain step up gives 26 but the nearest predefined size up is 28; downwards
        // both give 22.
        int32_t before, after;
    } cases[] = {
        {kCmdGrowFontSize, caSize, 24, 26},
        {kCmdShrinkFontSize, caSize, 24, 22},
        {kCmdGrowFontSizeToTheNearestPredefined, caSize, 24, 28},
        {kCmdShrinkFontSizeToTheNearestPredefined, caSize, 24, 22},
        {kCmdExpandText, caSpacing, 0, 2},
        {kCmdCompressText, caSpacing, 0, -2},
        {kCmdOffsetUp, caRaise, 0, 1},
        {kCmdOffsetDown, caRaise, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // Sets the starting value afresh, as earlier rows may have changed the same attribute.
        Give(4, 7, {{c.attr, c.before}});
        // Compared with itself after the command and not with a fixed number, since "One" keeps
        // whatever value it has.
        const int32_t other = FormatOf(0, 3)[c.attr];
        Select(4, 7);
        Run(c.command);
        EXPECT_EQ(FormatOf(4, 7)[c.attr], c.after);
        EXPECT_EQ(FormatOf(0, 3)[c.attr], other) << "only the selection";
    }
}

TEST_F(FontCommandsTest, ResetFontFormatRemovesDirectFormatting)
{
    Give(4, 7, {{caBold, 1}, {caItalic, 1}});
    Select(4, 7);
    Run(kCmdResetFontFormat);
    const TCharAttrs after = FormatOf(4, 7);
    // Accepts both 0 and an unset value, because a reset may leave the attribute without any
    // direct setting.
    EXPECT_NE(after[caBold], 1);
    EXPECT_NE(after[caItalic], 1);
}

// Paste gives what was copied, except the language, which stays the text's own.
TEST_F(FontCommandsTest, CopyAndPasteFontFormat)
{
    // Has to run before the first copy. The reason is read straight after the query it belongs to.
    EXPECT_FALSE(IsCommandEnabled(kCmdPasteFontFormat)) << "nothing copied yet";
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), drNoFontFormat);
    Give(0, 3, {{caBold, 1}, {caUnderline, 3}, {caLanguage, 0x407}});
    // Source and target get different languages; with equal ones the check below could not tell a
    // kept language from a pasted one.
    Give(8, 13, {{caLanguage, 0x40C}});
    Select(0, 3);
    Run(kCmdCopyFontFormat);
    Select(8, 13);
    const int32_t depth = UndoDepth();
    Run(kCmdPasteFontFormat);
    EXPECT_EQ(UndoDepth(), depth + 1);
    const TCharAttrs pasted = FormatOf(8, 13);
    EXPECT_EQ(pasted[caBold], 1);
    EXPECT_EQ(pasted[caUnderline], 3);
    EXPECT_EQ(pasted[caLanguage], 0x40C) << "the language is not pasted";
    // "two" lies between source and target and must not pick up the bold from either side.
    EXPECT_NE(FormatOf(4, 7)[caBold], 1);
}

// In the brush mode the toggles change the brush and leave the text alone: an attribute
// off in the brush stops being carried, a carried-nothing one comes on, then goes off.
TEST_F(FontCommandsTest, WithTheFormatBrushOnTogglesChangeTheBrush)
{
    // Gives "One" definite values for the brush to pick up. Bold is carried as 0, which differs
    // from not being carried at all, and all caps is on so that the small caps steps have a
    // partner to clear.
    Give(0, 3, {{caBold, 0}, {caVerticalPos, 0}, {caSmallCaps, 0}, {caAllCaps, 1}});
    Select(0, 3);
    Run(kCmdFormatBrush);
    ASSERT_EQ(GetCommandManager().MouseMode(), mmFormatBrush);
    const TCharAttrs before = FormatOf(0, 13);
    Select(0, 3);
    // Taken after the preparation and the brush command, so it covers only the toggles that
    // follow.
    const int32_t depth = UndoDepth();
    // A reference, so each step below sees the brush as the last command left it.
    const TCharAttrs &brush = FormatBrush().CharAttrs;
    // The steps build on each other and cannot be reordered. Bold starts at 0 and goes to unset,
    // 1, 0 and unset again. Superscript goes from 0 to unset and then 1; subscript replaces that 1
    // with 2, and a second subscript gives 0.
    const struct
    {
        TCommandId command;
        TCharAttr attr;
        int32_t value;
    } steps[] = {
        {kCmdBold, caBold, kUnsetCharAttr},
        {kCmdBold, caBold, 1},
        {kCmdBold, caBold, 0},
        {kCmdBold, caBold, kUnsetCharAttr},
        {kCmdSuperscript, caVerticalPos, kUnsetCharAttr},
        {kCmdSuperscript, caVerticalPos, 1},
        {kCmdSubscript, caVerticalPos, 2},
        {kCmdSubscript, caVerticalPos, 0},
        {kCmdSmallCaps, caSmallCaps, kUnsetCharAttr},
        {kCmdSmallCaps, caSmallCaps, 1},
    };
    for (const auto &step : steps) {
        Run(step.command);
        EXPECT_EQ(brush[step.attr], step.value) << step.command;
    }
    EXPECT_EQ(brush[caAllCaps], 0) << "the partner goes off in the brush";
    EXPECT_EQ(UndoDepth(), depth) << "the text is not formatted";
    // Covers all 13 characters, so a change outside the selection would be noticed too.
    EXPECT_TRUE(CharAttrsEqual(FormatOf(0, 13), before));
    // These commands act on the text's own format and are refused while the brush is on, with the
    // brush named as the reason.
    for (TCommandId id : {kCmdGrowFontSize, kCmdCopyFontFormat, kCmdResetFontFormat}) {
        EXPECT_FALSE(IsCommandEnabled(id)) << id;
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), drFormatBrush);
    }
}

// The font boxes' values go to the selection, or to the brush while it is on; -1 and an
// empty font name take the attribute out of the brush; a font name the user refuses
// changes nothing.
TEST_F(FontCommandsTest, FontValuesGoToTheSelectionOrTheBrush)
{
    const struct
    {
        TCommandId id;
        int32_t value;
        TCharAttr attr;
    } values[] = {{kCmdFontSize, 36, caSize},
                  {kCmdUnderlineKind, 3, caUnderline},
                  {kCmdFontColorValue, 0xFF, caUnderlineColor}};
    for (const auto &v : values) {
        Select(4, 7);
        // The command takes a pointer to a value it may write to, and the table row is const, so a
        // local copy is passed.
        int32_t value = v.value;
        ExecuteCommandWithParam(v.id, &value);
        EXPECT_EQ(FormatOf(4, 7)[v.attr], v.value) << v.id;
        // "One" must not have the value, which shows that the command kept to the selection.
        EXPECT_NE(FormatOf(0, 3)[v.attr], v.value) << v.id;
    }
    const int32_t font = FormatOf(4, 7)[caFont];
    // The reply to the question about the unknown font name; any font the command applied in spite
    // of it would show up as a change of caFont.
    answer = mrNo;
    Select(4, 7);
    AnsiString unknown = "No Such Font Anywhere";
    // The parameter is an untyped agreement between caller and command: kCmdFont gets an
    // AnsiString, the commands above an int32_t.
    ExecuteCommandWithParam(kCmdFont, &unknown);
    EXPECT_EQ(FormatOf(4, 7)[caFont], font) << "the name was refused";
    EXPECT_FALSE(messages.empty()) << "the unknown name is asked about";

    // From here on the brush is on, so the same commands must change its attributes and add no
    // undo step.
    Select(0, 3);
    Run(kCmdFormatBrush);
    const int32_t depth = UndoDepth();
    const TCharAttrs &brush = FormatBrush().CharAttrs;
    int32_t size = 48;
    ExecuteCommandWithParam(kCmdFontSize, &size);
    EXPECT_EQ(brush[caSize], 48);
    int32_t none = -1;
    ExecuteCommandWithParam(kCmdUnderlineKind, &none);
    EXPECT_EQ(brush[caUnderline], kUnsetCharAttr);
    AnsiString empty;
    ExecuteCommandWithParam(kCmdFont, &empty);
    EXPECT_EQ(brush[caFont], kUnsetCharAttr);
    // Taking out the underline and the font must not disturb the size set before them.
    EXPECT_EQ(brush[caSize], 48) << "the rest of the brush stays";
    EXPECT_EQ(UndoDepth(), depth) << "the text is not formatted";
}

TEST_F(FontCommandsTest, ClearLanguageHistoryEmptiesTheList)
{
    GetLangManager().AddToHistory(0x407);
    // Makes sure there is an entry to remove; otherwise the check after the command would hold
    // even if it did nothing.
    ASSERT_FALSE(GetLangManager().History().empty());
    Run(kCmdFirstRecentLanguage);
    EXPECT_TRUE(GetLangManager().History().empty());
}

} // namespace
