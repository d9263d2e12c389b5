/*
 * Drives the paragraph dialog's model without a window, checking how typed or chosen values become
 * stored paragraph attributes and how stored attributes become shown values. Plain supplies a
 * record with known indents, a TParFormatModel is built on it with 0 or pfUnsetMode, setters act
 * on the model, and the raw result is read through Field. What the dialog would display is read
 * through LeftShown, LineShown, LineChoice, OutlineRow and CheckState. Table rows each build their
 * own model, so no edit carries over from one row to the next.
 */
#include "dialogs/format/ParFormatModel.h"

#include "foundation/MeasureUnits.h"

#include <gtest/gtest.h>

namespace {

// The defaults go in before the two indents, so the indents passed in are what the model starts
// from and the other fields hold their default values.
TParAttrs Plain(int32_t left = 0, int32_t first = 0)
{
    TParAttrs attrs;
    SetDefaultParAttrs(attrs);
    SetParAttr(attrs, pfLeftIndent, left);
    SetParAttr(attrs, pfFirstIndent, first);
    return attrs;
}

// Each row: left and first-line indents, one change of the first-line kind or of the
// "a&t:" edit, and what the record and the "&Left:" edit then hold.
TEST(ParFormatModel, TheFirstLineKeepsItsPlace)
{
    // The "&Left:" edit keeps its number through each of these changes. Under an outdent it shows
    // left plus first: 1080 - 360 = 720 before "outdent to indent", and after it the left indent
    // itself becomes 720. "Outdent typed larger" goes from 720 - 720 = 0 to 1440 - 1440 = 0.
    const struct
    {
        const char *name;
        int32_t left, first;
        bool typed; // the edit, not the kind box
        TFirstLineKind kind;
        // Empty stands for an edit with no number; choosing an indent or outdent then takes 720.
        std::optional<int32_t> magnitude;
        int32_t leftAfter, firstAfter, leftShown;
    } cases[] = {
        {"outdent with an empty edit", 0, 0, false, TFirstLineKind::Outdent, {}, 720, -720, 0},
        {"indent with an empty edit", 360, 0, false, TFirstLineKind::Indent, {}, 360, 720, 360},
        {"outdent back to none", 720, -720, false, TFirstLineKind::None, {}, 0, 0, 0},
        {"outdent to indent", 1080, -360, false, TFirstLineKind::Indent, 360, 720, 360, 720},
        {"outdent typed larger", 720, -720, true, TFirstLineKind::Unset, 1440, 1440, -1440, 0},
        {"typed on none becomes an indent", 0, 0, true, TFirstLineKind::Unset, 200, 0, 200, 0},
        {"typed 0 becomes none", 900, -500, true, TFirstLineKind::Unset, 0, 400, 0, 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TParFormatModel model(Plain(c.left, c.first), 0);
        // A typed magnitude carries no sign, so the model takes the sign from the kind in force:
        // 1440 is stored as -1440 under an outdent.
        if (c.typed)
            model.SetFirstTyped(c.magnitude);
        else
            model.SetFirstKind(c.kind, c.magnitude);
        EXPECT_EQ(model.Field(pfLeftIndent), c.leftAfter);
        EXPECT_EQ(model.Field(pfFirstIndent), c.firstAfter);
        EXPECT_EQ(model.LeftShown(), c.leftShown);
    }
}

TEST(ParFormatModel, TheLeftEditIsTheFirstLinesPlaceUnderAnOutdent)
{
    // The edit shows 720 - 720 = 0 at first. Typing 360 moves the first line there and keeps the
    // outdent of 720, so the stored left indent becomes 360 + 720 = 1080.
    TParFormatModel model(Plain(720, -720), 0);
    model.SetLeftTyped(360);
    EXPECT_EQ(model.Field(pfLeftIndent), 1080);
    EXPECT_EQ(model.LeftShown(), 360);
    TParFormatModel indented(Plain(0, 360), 0);
    indented.SetLeftTyped(360);
    EXPECT_EQ(indented.Field(pfLeftIndent), 360);
}

TEST(ParFormatModel, SpacingBeforeAndAfter)
{
    const TValEditRules rules = SpaceEditRules();
    // Small negative numbers and the word "auto" in either case give the automatic mark; other
    // numbers are points stored as twentieths, so 6 becomes 120.
    const struct
    {
        const char16_t *typed;
        int32_t stored;
    } cases[] = {
        {u"-0.5", kAutoSpacing},
        {u"-0.05", kAutoSpacing},
        {u"auto", kAutoSpacing},
        {u"Auto", kAutoSpacing},
        {u"6", 120},
        {u"0", 0},
    };
    for (const auto &c : cases) {
        TParFormatModel model(Plain(), 0);
        const std::optional<int32_t> value = ReadValue(rules, c.typed);
        // An unread text stops the test here, because an empty value would otherwise reach
        // SetSpaceTyped as a cleared edit.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(CheckValue(rules, c.typed), TValCheck::Valid);
        model.SetSpaceTyped(pfSpaceBefore, value);
        EXPECT_EQ(model.Field(pfSpaceBefore), c.stored);
    }
    EXPECT_EQ(CheckValue(rules, u"-1.05"), TValCheck::OutOfRange);
    // In pfUnsetMode a cleared edit turns a field that had a value into an undetermined one.
    TParFormatModel model(Plain(), pfUnsetMode);
    model.SetSpaceTyped(pfSpaceAfter, std::nullopt);
    EXPECT_EQ(model.Field(pfSpaceAfter), kUnsetParAttr);
}

TEST(ParFormatModel, LineSpacingChoicesAndTheirEdit)
{
    // The typed number is in hundredths, of a line or of a point depending on the choice: 250
    // gives 2.5 x 240 = 600, and 1200 gives 12 x 20 = 240. "Exactly" is stored negative. "At least
    // 12 pt" and "multiple 1.00" both store 240, and pfLineMultiple tells them apart.
    const struct
    {
        const char *name;
        TLineSpacingChoice choice;
        std::optional<int32_t> typed;
        int32_t spacing, multiple;
        TLineSpacingChoice shown;
    } cases[] = {
        {"multiple 1.00 is single", TLineSpacingChoice::Multiple, 100, 240, 1,
         TLineSpacingChoice::Single},
        {"multiple 2.50", TLineSpacingChoice::Multiple, 250, 600, 1, TLineSpacingChoice::Multiple},
        {"multiple untouched is 3 lines",
         TLineSpacingChoice::Multiple,
         {},
         720,
         1,
         TLineSpacingChoice::Multiple},
        {"exactly 12 pt", TLineSpacingChoice::Exactly, 1200, -240, 0, TLineSpacingChoice::Exactly},
        {"at least 12 pt", TLineSpacingChoice::AtLeast, 1200, 240, 0, TLineSpacingChoice::AtLeast},
        {"1.5 lines", TLineSpacingChoice::OneAndHalf, {}, 360, 1, TLineSpacingChoice::OneAndHalf},
        {"double", TLineSpacingChoice::Double, {}, 480, 1, TLineSpacingChoice::Double},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TParFormatModel model(Plain(), 0);
        // The choice comes before the number because it decides the unit in which the number is
        // read.
        model.SetLineChoice(c.choice);
        if (c.typed)
            model.SetLineTyped(c.typed);
        EXPECT_EQ(model.Field(pfLineSpacing), c.spacing);
        EXPECT_EQ(model.Field(pfLineMultiple), c.multiple);
        EXPECT_EQ(model.LineChoice(), c.shown);
    }
    TParFormatModel exactly(Plain(), 0);
    exactly.SetLineChoice(TLineSpacingChoice::Exactly);
    EXPECT_EQ(exactly.LineShown(), 1200) << "the magnitude, in hundredths of a point";
    TParFormatModel multiple(Plain(), 0);
    // Choosing Multiple without typing stores 720, and 720 / 240 lines is shown as 300.
    multiple.SetLineChoice(TLineSpacingChoice::Multiple);
    EXPECT_EQ(multiple.LineShown(), 300);
    EXPECT_EQ(TParFormatModel(AllUnsetParAttrs(), pfUnsetMode).LineChoice(),
              TLineSpacingChoice::Unset);
}

TEST(ParFormatModel, PasteKeepsThePlaceInTheDocument)
{
    // The two records differ in each of the four fields that must stay, so a pasted value could
    // not pass for a kept one.
    TParAttrs own = Plain();
    SetParAttr(own, pfStyle, 3);
    SetParAttr(own, pfOutlineLevel, 2);
    SetParAttr(own, pfList, 5);
    SetParAttr(own, pfListLevel, 1);
    TParAttrs copied = Plain(1440, -360);
    SetParAttr(copied, pfStyle, 7);
    SetParAttr(copied, pfOutlineLevel, 0);
    SetParAttr(copied, pfList, 9);
    SetParAttr(copied, pfListLevel, 4);
    SetParAttr(copied, pfAlignment, 2);
    TParFormatModel model(own, 0);
    model.Paste(copied);
    EXPECT_EQ(model.Field(pfStyle), 3);
    EXPECT_EQ(model.Field(pfOutlineLevel), 2);
    EXPECT_EQ(model.Field(pfList), 5);
    EXPECT_EQ(model.Field(pfListLevel), 1);
    EXPECT_EQ(model.Field(pfAlignment), 2);
    EXPECT_EQ(model.Field(pfLeftIndent), 1440);
    EXPECT_EQ(model.Field(pfFirstIndent), -360);
}

TEST(ParFormatModel, OutlineRowsAndCheckBoxes)
{
    TParFormatModel model(Plain(), pfUnsetMode);
    EXPECT_EQ(model.OutlineRow(), 0) << "body text";
    // Row 0 is body text, so an outline level sits one row below its stored number: row 3 stores
    // 2.
    model.SetOutlineRow(3);
    EXPECT_EQ(model.Field(pfOutlineLevel), 2);
    model.SetCheck(pfKeepWithNext, TCheckState::Grey);
    EXPECT_EQ(model.CheckState(pfKeepWithNext), TCheckState::Grey);
    // Outside pfUnsetMode there is no undetermined state to return to, so grey ends up unchecked.
    TParFormatModel plain(Plain(), 0);
    plain.SetCheck(pfKeepWithNext, TCheckState::Grey);
    EXPECT_EQ(plain.CheckState(pfKeepWithNext), TCheckState::Unchecked);
    EXPECT_EQ(CheckValue(IndentEditRules(true), u"-1"), TValCheck::OutOfRange)
        << "the first-line edit takes a magnitude";
}

} // namespace
