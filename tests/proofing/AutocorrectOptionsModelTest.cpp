// The AutoCorrect Options dialog's model: the replace list's rows and its editing rules,
// the list following the edits, and Cancel putting everything back.
#include "proofing/autocorrect/AutocorrectOptionsModel.h"
#include "platform/Unicode.h"
#include "proofing/autocorrect/AutocorrectEngine.h"

#include <gtest/gtest.h>

namespace {

// The fixture's list holds these three lines plus "qm\tQuillmar", which makes "qm" the one
// user-added row.
const std::vector<WideString> kBuiltIn = {u"teh\tthe", u"adn\tand", u"(c)\t\u00A9"};

class AutocorrectOptionsModelTest : public ::testing::Test
{
protected:
    AutocorrectOptionsModelTest()
    {
        language.ReplaceList.Assign({u"teh\tthe", u"adn\tand", u"(c)\t\u00A9", u"qm\tQuillmar"});
        // acfUserAddedFirst is left out, so the rows start in plain sorted order.
        options.Flags = acfAsYouType | acfReplaceText;
        options.FileExts = {u"rtf"};
    }
    // Reads the typed texts through RowPair, so the result is in display order, which may differ
    // from the order in the list.
    std::vector<WideString> RowTypedTexts(const AutocorrectOptionsModel &model) const
    {
        std::vector<WideString> typed;
        for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().size()); ++row)
            typed.push_back(model.RowPair(row).Typed);
        return typed;
    }

    TAutocorrectOptions options;
    TAutocorrectLangOptions language;
};

TEST_F(AutocorrectOptionsModelTest, UserAddedRowsComeFirstWhenAsked)
{
    AutocorrectOptionsModel model(options, language, kBuiltIn);
    EXPECT_EQ(model.UserAddedCount(), 1);
    EXPECT_EQ(RowTypedTexts(model), (std::vector<WideString>{u"(c)", u"adn", u"qm", u"teh"}));
    model.SetSwitch(acfUserAddedFirst, true);
    EXPECT_EQ(RowTypedTexts(model), (std::vector<WideString>{u"qm", u"(c)", u"adn", u"teh"}));
    // IsUserAdded takes a row number, not a position in the list: after the switch, row 0 is "qm".
    EXPECT_TRUE(model.IsUserAdded(0));
    EXPECT_FALSE(model.IsUserAdded(1));
}

TEST_F(AutocorrectOptionsModelTest, AddAndReplaceFollowTheEdits)
{
    AutocorrectOptionsModel model(options, language, kBuiltIn);
    struct Case
    {
        const char16_t *typed;
        const char16_t *replacement;
        bool add;
        bool replace;
    } cases[] = {
        {u"", u"x", false, false},      // nothing typed
        {u"hte", u"the", true, false},  // new
        {u"teh", u"the", false, false}, // the exact line is there already
        {u"teh", u"then", false, true}, // a new replacement for it
        {u"TEH", u"the", true, false},  // the list tells case
        {u"a\tb", u"x", false, false},  // a control character
        {u"abc", u"x\ny", false, false},
    };
    // The loop only fills the two edits and changes no entry, so each case meets the same four
    // entries.
    for (const Case &c : cases) {
        model.SetTyped(c.typed);
        model.SetReplacement(c.replacement);
        EXPECT_EQ(model.CanAdd(), c.add) << platform::WideToUtf8(c.typed);
        EXPECT_EQ(model.CanReplace(), c.replace) << platform::WideToUtf8(c.typed);
    }
    model.SetTyped(u"hte");
    model.SetReplacement(u"the");
    // Add leaves the typed text in its edit. The exact line is now in the list, so it cannot be
    // added a second time.
    model.Add();
    EXPECT_EQ(model.Typed(), u"hte");
    EXPECT_FALSE(model.CanAdd());
    EXPECT_EQ(model.RowPair(model.FollowedRow()).Typed, u"hte");
    model.SetTyped(u"teh");
    model.SetReplacement(u"then");
    // Replace changes the entry with the same typed text, so the followed row is still "teh" but
    // now carries "then".
    model.Replace();
    EXPECT_EQ(model.RowPair(model.FollowedRow()).Replacement, u"then");
    // At most 32 typed characters.
    model.SetTyped(WideString(40, u'x'));
    EXPECT_EQ(model.Typed().size(), kMaxReplaceTyped);
}

TEST_F(AutocorrectOptionsModelTest, TheListFollowsTheReplacementWhileNothingIsTyped)
{
    AutocorrectOptionsModel model(options, language, kBuiltIn);
    // Nothing is typed yet, so the beginning of a replacement is enough: "Quil" leads to the row
    // of "Quillmar".
    model.SetReplacement(u"Quil");
    EXPECT_EQ(model.RowPair(model.FollowedRow()).Typed, u"qm");
    // A typed text of the list wins, exact case first, else ignoring case.
    model.SetTyped(u"ADN");
    EXPECT_EQ(model.RowPair(model.FollowedRow()).Typed, u"adn");
    // The replacement edit still holds "Quil", but once something is typed it no longer counts, so
    // an unknown typed text gives -1 and not the row of "qm".
    model.SetTyped(u"zzz");
    EXPECT_EQ(model.FollowedRow(), -1);
}

TEST_F(AutocorrectOptionsModelTest, DeleteSelectsTheRowAtTheSamePlace)
{
    AutocorrectOptionsModel model(options, language, kBuiltIn);
    // Of "(c)", "adn", "qm" and "teh", row 1 goes and "qm" moves up into its place, so the result
    // is 1 again.
    EXPECT_EQ(model.Delete(1), 1);
    EXPECT_EQ(RowTypedTexts(model), (std::vector<WideString>{u"(c)", u"qm", u"teh"}));
    EXPECT_EQ(model.Delete(2), 1); // the last row: the new last one
    EXPECT_TRUE(model.CanRestoreDefault());
    // Restoring brings back the deleted built-in entries and also drops the user's "qm".
    model.RestoreDefault();
    EXPECT_EQ(RowTypedTexts(model), (std::vector<WideString>{u"(c)", u"adn", u"teh"}));
    EXPECT_FALSE(model.CanRestoreDefault());
}

TEST_F(AutocorrectOptionsModelTest, CancelPutsBackTheListTheSwitchesAndTheDisplayBits)
{
    // The edits below change the fixture's own list, so the expected state has to be copied first.
    const std::vector<WideString> before = language.ReplaceList.Items();
    AutocorrectOptionsModel model(options, language, kBuiltIn);
    model.SetTyped(u"hte");
    model.SetReplacement(u"the");
    model.Add();
    model.Delete(0);
    model.RestoreDefault();
    // Replaces the whole list, after an addition, a deletion and a restore. Cancel has to return
    // to the state at construction, not merely undo the latest edit.
    model.LoadLines({u"a\tb", u""});
    model.SetSwitch(acfUserAddedFirst, true);
    model.SetSwitch(acfUserAddedBold, true);
    model.SetSwitch(acfAsYouType, false);
    model.SetReplacesQuotes(false);
    model.SetQuoteStyle(2);
    // Changed behind the model's back, directly in the options; Cancel must restore this list as
    // well.
    options.FileExts.push_back(u"txt");
    model.Cancel();
    EXPECT_EQ(language.ReplaceList.Items(), before);
    EXPECT_EQ(options.Flags, acfAsYouType | acfReplaceText);
    EXPECT_EQ(options.FileExts, std::vector<WideString>{u"rtf"});
    EXPECT_TRUE(model.ReplacesQuotes());
    EXPECT_EQ(model.QuoteStyle(), 0);
}

TEST_F(AutocorrectOptionsModelTest, SavedLinesFollowTheRows)
{
    AutocorrectOptionsModel model(options, language, kBuiltIn);
    model.SetSwitch(acfUserAddedFirst, true);
    EXPECT_EQ(model.LinesInRowOrder().front(), u"qm\tQuillmar");
    // Loading replaces the current entries. The empty line is dropped, while "z" is kept as a
    // typed text although it has no TAB.
    model.LoadLines({u"x\ty", u"", u"z"});
    EXPECT_EQ(RowTypedTexts(model), (std::vector<WideString>{u"x", u"z"}));
}

} // namespace
