/*
 * Drives TFontFormatModel without a window: a record of character attributes goes in, a setter is
 * called as a control would call it, and the stored attributes, check states and shown values are
 * read back. Stored and shown units differ, so the tests follow a value both ways between the
 * record and the edit rules. The flags passed to the constructor matter throughout, since
 * ffUnsetMode lets a box be grey and an attribute stay unset. Tables cover the rules between check
 * boxes and between offset kinds, and single tests cover kerning, the underline colour and the
 * final record.
 */
#include "dialogs/format/FontFormatModel.h"
#include "foundation/colors/BasicColors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Short alias that keeps the table rows readable; it marks an attribute that has no value.
constexpr int32_t U = kUnsetCharAttr;

// Starting point for ordinary mode: each attribute has its default, so a test only writes the ones
// it cares about.
TCharAttrs Plain()
{
    TCharAttrs attrs;
    SetDefaultCharAttrs(attrs);
    return attrs;
}

// Starting point for unset mode, where a missing value is itself something the model has to keep
// and return.
TCharAttrs AllUnset()
{
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    return attrs;
}

struct AttrValue
{
    TCharAttr Attr;
    int32_t Value;
};

// Before is laid over the defaults, not over an unset record. After names only the attributes to
// compare, so a change to one that isn't listed goes unnoticed; list each attribute that a rule
// must leave alone.
struct CheckCase
{
    const char *Name;
    std::vector<AttrValue> Before;
    TFontCheck Box;
    TCheckState State;
    int32_t Flags;
    std::vector<AttrValue> After;
};

// Each row: a record, one click on a box, and the attributes the rules then hold.
TEST(FontFormatModel, CheckBoxRules)
{
    const CheckCase cases[] = {
        {"double strikeout unchecks strikeout",
         {{caStrike, 1}},
         TFontCheck::DoubleStrikeout,
         TCheckState::Checked,
         0,
         {{caDoubleStrike, 1}, {caStrike, 0}}},
        {"strikeout unchecks double strikeout",
         {{caDoubleStrike, 1}},
         TFontCheck::Strikeout,
         TCheckState::Checked,
         0,
         {{caStrike, 1}, {caDoubleStrike, 0}}},
        {"unchecking strikeout leaves a grey double strikeout",
         {{caStrike, 1}, {caDoubleStrike, U}},
         TFontCheck::Strikeout,
         TCheckState::Unchecked,
         ffUnsetMode,
         {{caStrike, 0}, {caDoubleStrike, U}}},
        {"subscript is position 2",
         {},
         TFontCheck::Subscript,
         TCheckState::Checked,
         0,
         {{caVerticalPos, 2}}},
        {"superscript replaces subscript",
         {{caVerticalPos, 2}},
         TFontCheck::Superscript,
         TCheckState::Checked,
         0,
         {{caVerticalPos, 1}}},
        {"unchecking superscript is normal",
         {{caVerticalPos, 1}},
         TFontCheck::Superscript,
         TCheckState::Unchecked,
         0,
         {{caVerticalPos, 0}}},
        {"small caps unchecks all caps",
         {{caAllCaps, 1}},
         TFontCheck::SmallCaps,
         TCheckState::Checked,
         0,
         {{caSmallCaps, 1}, {caAllCaps, 0}}},
        {"greying all caps greys small caps",
         {{caSmallCaps, 0}, {caAllCaps, 1}},
         TFontCheck::AllCaps,
         TCheckState::Grey,
         ffUnsetMode,
         {{caAllCaps, U}, {caSmallCaps, U}}},
        {"grey outside unset mode is unchecked",
         {{caBold, 1}},
         TFontCheck::Bold,
         TCheckState::Grey,
         0,
         {{caBold, 0}}},
        {"shadow clears the reliefs and white text",
         {{caEmboss, 1}, {caColor, kWhite}},
         TFontCheck::Shadow,
         TCheckState::Checked,
         0,
         {{caShadow, 1}, {caEmboss, 0}, {caEngrave, 0}, {caColor, kAutoColor}}},
        {"unchecked outline keeps white text",
         {{caColor, kWhite}, {caEngrave, 1}},
         TFontCheck::Outline,
         TCheckState::Unchecked,
         0,
         {{caOutline, 0}, {caEngrave, 0}, {caColor, kWhite}}},
        {"grey shadow touches nothing else",
         {{caEmboss, 1}},
         TFontCheck::Shadow,
         TCheckState::Grey,
         ffUnsetMode,
         {{caShadow, U}, {caEmboss, 1}}},
        {"emboss turns automatic text white",
         {{caShadow, 1}, {caEngrave, 1}},
         TFontCheck::Emboss,
         TCheckState::Checked,
         0,
         {{caEmboss, 1}, {caShadow, 0}, {caOutline, 0}, {caEngrave, 0}, {caColor, kWhite}}},
        {"unchecking emboss makes white text automatic",
         {{caEmboss, 1}, {caColor, kWhite}},
         TFontCheck::Emboss,
         TCheckState::Unchecked,
         0,
         {{caEmboss, 0}, {caColor, kAutoColor}}},
        {"engrave keeps a red text red",
         {{caColor, 0xFF}},
         TFontCheck::Engrave,
         TCheckState::Checked,
         0,
         {{caEngrave, 1}, {caColor, 0xFF}}},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TCharAttrs attrs = Plain();
        for (const AttrValue &v : c.Before)
            attrs[v.Attr] = v.Value;
        // A fresh model for each row keeps one click's side effects out of the next. The flags
        // come from the row because the same Grey click is stored as unset in unset mode but as 0
        // outside it.
        TFontFormatModel model(attrs, c.Flags, u"Arial");
        model.SetCheck(c.Box, c.State);
        for (const AttrValue &v : c.After)
            EXPECT_EQ(model.Attr(v.Attr), v.Value) << "attribute " << v.Attr;
    }
}

TEST(FontFormatModel, CheckStatesShowTheRecord)
{
    TCharAttrs attrs = AllUnset();
    attrs[caBold] = 1;
    attrs[caItalic] = 0;
    // Subscript and superscript share this one attribute. Position 2 checks the first box and must
    // leave the second plainly unchecked, not grey, since the attribute does have a value.
    attrs[caVerticalPos] = 2;
    const TFontFormatModel model(attrs, ffUnsetMode, u"");
    EXPECT_EQ(model.CheckState(TFontCheck::Bold), TCheckState::Checked);
    EXPECT_EQ(model.CheckState(TFontCheck::Italic), TCheckState::Unchecked);
    EXPECT_EQ(model.CheckState(TFontCheck::Subscript), TCheckState::Checked);
    EXPECT_EQ(model.CheckState(TFontCheck::Superscript), TCheckState::Unchecked);
    EXPECT_EQ(model.CheckState(TFontCheck::Shadow), TCheckState::Grey);
}

// After is in stored units and Shown in the edit's units. For spacing these are twentieths and
// hundredths of a point, a factor of five: 30 stored is 150 shown, or 1.5 pt. For caRaise the two
// numbers are the same. An empty Shown means a blank edit.
struct KindCase
{
    const char *Name;
    TCharAttr Attr;
    int32_t Before;
    TOffsetKind Kind;
    int32_t After;
    std::optional<int32_t> Shown;
};

TEST(FontFormatModel, SpacingAndLocationKindsKeepTheirMagnitude)
{
    // Changing the kind flips the sign and keeps the size, so -30 becomes 30. Only a start from 0
    // or from unset takes a default amount, 20 for spacing and 3 for the location.
    const KindCase cases[] = {
        {"compressed from 0 is -1.00 pt", caSpacing, 0, TOffsetKind::Lowered, -20, -100},
        {"compressed from unset", caSpacing, U, TOffsetKind::Lowered, -20, -100},
        {"expanded keeps the magnitude", caSpacing, -30, TOffsetKind::Raised, 30, 150},
        {"normal spacing shows blank", caSpacing, 40, TOffsetKind::Normal, 0, std::nullopt},
        {"lower from 0 is 3 points down", caRaise, 0, TOffsetKind::Lowered, -3, -3},
        {"upper keeps the magnitude", caRaise, -7, TOffsetKind::Raised, 7, 7},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TCharAttrs attrs = Plain();
        attrs[c.Attr] = c.Before;
        TFontFormatModel model(attrs, 0, u"Arial");
        // Spacing and location have setters of their own, so a row for a third attribute would
        // fall into the location branch and needs a branch here first.
        if (c.Attr == caSpacing)
            model.SetSpacingKind(c.Kind);
        else
            model.SetLocationKind(c.Kind);
        EXPECT_EQ(model.Attr(c.Attr), c.After);
        EXPECT_EQ(model.Shown(c.Attr), c.Shown);
    }
    TFontFormatModel compressed(Plain(), 0, u"Arial");
    compressed.SetSpacingKind(TOffsetKind::Lowered);
    // The program's numeric edits leave out trailing zeros of the fraction.
    EXPECT_EQ(FormatValue(FontEditRules(caSpacing), *compressed.Shown(caSpacing)), u"-1 pt");
    EXPECT_EQ(compressed.SpacingKind(), TOffsetKind::Lowered);
}

TEST(FontFormatModel, EditsStoreTheirUnits)
{
    TFontFormatModel model(Plain(), ffUnsetMode, u"Arial");
    // The size edit works in tenths of a point and the record in half-points. "10.5" reads as 105
    // and is stored as 105 / 5 = 21, then shown as 105 again.
    const std::optional<int32_t> tenths = ReadValue(FontEditRules(caSize), u"10.5");
    ASSERT_TRUE(tenths.has_value());
    model.SetEdited(caSize, *tenths);
    EXPECT_EQ(model.Attr(caSize), 21);
    EXPECT_EQ(model.Shown(caSize), 105);
    // Spacing is read in hundredths: "-1.5" becomes -150, and -150 / 5 gives the -30 twentieths
    // stored.
    model.SetEdited(caSpacing, *ReadValue(FontEditRules(caSpacing), u"-1.5"));
    EXPECT_EQ(model.Attr(caSpacing), -30);
    // An emptied edit arrives as no value and is stored as unset, not as 0.
    model.SetEdited(caScale, std::nullopt);
    EXPECT_EQ(model.Attr(caScale), kUnsetCharAttr);
    EXPECT_EQ(CheckValue(FontEditRules(caSize), u"0.5"), TValCheck::OutOfRange);
    EXPECT_EQ(CheckValue(FontEditRules(caScale), u"601"), TValCheck::OutOfRange);
}

TEST(FontFormatModel, KerningStartsAtTheFontSize)
{
    TCharAttrs attrs = Plain();
    // The size differs from the default kerning on purpose, so the two sources of a starting value
    // can be told apart below.
    attrs[caSize] = 28;
    attrs[caKerning] = 0;
    TFontFormatModel model(attrs, ffUnsetMode, u"Arial");
    // A stored kerning of 0 means off, and the edit stays blank instead of showing a zero.
    EXPECT_EQ(model.Shown(caKerning), std::nullopt);
    model.SetKerning(TCheckState::Checked);
    EXPECT_EQ(model.Attr(caKerning), 28);
    // With the size unset there is nothing to copy from. Kerning is first switched off, which puts
    // it back to 0, so that checking it again has to pick a new start and takes the default.
    model.SetValue(caSize, kUnsetCharAttr);
    model.SetKerning(TCheckState::Unchecked);
    EXPECT_EQ(model.Attr(caKerning), 0);
    model.SetKerning(TCheckState::Checked);
    EXPECT_EQ(model.Attr(caKerning), kDefaultKerningHalfPoints);
    model.SetKerning(TCheckState::Grey);
    EXPECT_EQ(model.KerningState(), TCheckState::Grey);
}

TEST(FontFormatModel, UnderlineColourFollowsTheStyle)
{
    TCharAttrs attrs = Plain();
    attrs[caUnderline] = 0;
    TFontFormatModel model(attrs, 0, u"Arial");
    EXPECT_FALSE(model.UnderlineColorEnabled());
    model.SetValue(caUnderline, 3);
    EXPECT_TRUE(model.UnderlineColorEnabled());
    // The record still has underline 0, which disabled the colour above; only the flag differs,
    // and it alone enables the colour.
    EXPECT_TRUE(TFontFormatModel(attrs, ffUnsetMode, u"Arial").UnderlineColorEnabled());
}

TEST(FontFormatModel, AllUnsetReturnsUnchangedButTheLanguage)
{
    TFontFormatModel unset(AllUnset(), ffUnsetMode, u"");
    EXPECT_TRUE(CharAttrsEqual(unset.Result(), AllUnset()));
    TCharAttrs attrs = Plain();
    attrs[caLanguage] = 0x409;
    const TCharAttrs result = TFontFormatModel(attrs, 0, u"Arial").Result();
    EXPECT_EQ(result[caLanguage], kUnsetCharAttr);
    // Result clears the language and nothing else. Clearing it in the input too lets one
    // whole-record comparison prove that all the other attributes came through.
    attrs[caLanguage] = kUnsetCharAttr;
    EXPECT_TRUE(CharAttrsEqual(result, attrs));
}

} // namespace
