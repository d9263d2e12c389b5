// The dialogs the AutoCorrect Options dialog opens: the spacing rules (the edits show the
// complements of the no-space sets and write them back as the settings' differences), the
// language's additional options, and the entry rules of the lists edited in the string-list
// editor, whose edits Cancel takes back with the rest.
#include "AutocorrectTestSettings.h"

#include "proofing/autocorrect/AutocorrectLanguageFlagsModel.h"
#include "proofing/autocorrect/AutocorrectOptionsModel.h"
#include "proofing/autocorrect/AutocorrectSpacingRulesModel.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglishUS = 0x0409;
constexpr int32_t kFrench = 0x040C;
constexpr int32_t kSpanish = 0x0C0A;

// The character must be in the text: for a missing one find gives npos and erase throws
// std::out_of_range. At the end of the text erase takes just what is left, so the last character
// needs no blank after it.
WideString Without(WideString text, char16_t ch)
{
    const size_t at = text.find(ch);
    text.erase(at, 2); // the character and its blank
    return text;
}

// The members depend on each other in declaration order: the folder yields the store and the
// manager is built over it. The empty store leaves each language at its built-in options.
class AutocorrectMoreOptionsTest : public ::testing::Test
{
protected:
    TestSettingsFolder folder;
    std::unique_ptr<TIniFile> store = folder.Read("");
    TAutocorrectManager manager{StoreOf(*store), kEnglishUS};
};

TEST(AutocorrectSpacingRules, EditsWriteTheSetsBackAsDifferences)
{
    // A removed character of 0 leaves that edit alone; sl and sr are the differences expected in
    // the saved SL and SR.
    struct Case
    {
        const char *name;
        int32_t language;
        char16_t removedAfter, removedBefore;
        std::string sl, sr;
    };
    const Case cases[] = {
        // French wants a space after "$": taking it out puts it into the no-space set.
        {"French $", kFrench, u'$', 0, "$", ""},
        {"English ,", kEnglishUS, u',', 0, ",", ""},
        {"English (", kEnglishUS, 0, u'(', "", "("},
        {"unchanged", kEnglishUS, 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSettingsFolder folder;
        auto store = folder.Read("");
        TAutocorrectManager manager(StoreOf(*store), kEnglishUS);
        TAutocorrectLangOptions &options = manager.GetLangOptions(c.language);
        AutocorrectSpacingRulesModel model(options);
        // Each pair joins a character to the edit it is taken from. The edits are held by address
        // so that the loop changes the model itself and not copies.
        for (auto [removed, edit] :
             {std::pair{c.removedAfter, &model.After}, std::pair{c.removedBefore, &model.Before}})
            if (removed) {
                // Without relies on the character being present, so a missing one ends the test
                // here.
                ASSERT_NE(edit->find(removed), WideString::npos);
                *edit = Without(*edit, removed);
            }
        // The edits list characters that do take a space, so one taken out enters the no-space
        // set. For French "$" the default set lacks it, the set now holds it, and the saved SL
        // becomes "$". The unchanged case shows that applying untouched edits creates no
        // difference.
        model.Apply();
        if (c.removedAfter)
            EXPECT_EQ(options.NoSpaceAfter.count(c.removedAfter), 1u);
        if (c.removedBefore)
            EXPECT_EQ(options.NoSpaceBefore.count(c.removedBefore), 1u);
        auto written = folder.Write();
        manager.Save(*written);
        auto saved = folder.Saved(*written);
        saved->SelectSection("Autocorrect\\" + std::to_string(c.language & 0x3FF));
        EXPECT_EQ(saved->ReadStr("SL"), c.sl);
        EXPECT_EQ(saved->ReadStr("SR"), c.sr);
        // Reopened, the dialog shows what was applied.
        EXPECT_EQ(AutocorrectSpacingRulesModel(options).After, model.After);
        EXPECT_EQ(AutocorrectSpacingRulesModel(options).Before, model.Before);
    }
}

TEST_F(AutocorrectMoreOptionsTest, SpacingSwitchesOwnTheirRuleFlagsOnly)
{
    TAutocorrectLangOptions &french = manager.GetLangOptions(kFrench);
    // acrReplaceQuotes and 0x08 have no switch in this dialog and are set so that the test can see
    // them survive Apply.
    french.RuleFlags = acrReplaceQuotes | acrNoBreakSpaces | acrThinSpaceInGuillemets | 0x08;
    AutocorrectSpacingRulesModel model(french);
    EXPECT_TRUE(model.ShowsThinSpaces());
    EXPECT_TRUE(model.NoBreakSpaces && model.ThinInGuillemets && !model.TwoSpaces);
    EXPECT_TRUE(model.ThinSpacesEnabled());
    // Turning off the no-break spaces only disables the thin-space switches. Their values are
    // kept, so acrThinSpaceInGuillemets is still among the flags written below while
    // acrNoBreakSpaces is gone.
    model.NoBreakSpaces = false;
    EXPECT_FALSE(model.ThinSpacesEnabled());
    model.TwoSpaces = true;
    model.ThinBeforeColon = true;
    model.Apply();
    EXPECT_EQ(french.RuleFlags, acrReplaceQuotes | 0x08 | acrTwoSpacesAfterSentence |
                                    acrThinSpaceInGuillemets | acrThinSpaceBeforeColon);
    EXPECT_FALSE(
        AutocorrectSpacingRulesModel(manager.GetLangOptions(kEnglishUS)).ShowsThinSpaces());
}

TEST(AutocorrectSpacingChooser, AChosenCharacterIsAppendedOnce)
{
    const WideString offered = AutocorrectSpacingRulesModel::ChooserCharacters();
    EXPECT_NE(offered.find(u'$'), WideString::npos);
    EXPECT_EQ(offered.find(u'"'), WideString::npos); // not the user's to toggle
    EXPECT_EQ(offered.find(u' '), WideString::npos);
    // The text may or may not end in a blank, and both forms must give exactly one blank before
    // the new character. A character already present leaves the text as it was, and an empty text
    // gets no leading blank.
    EXPECT_EQ(AutocorrectSpacingRulesModel::WithChosen(u"$ % ", u'!'), u"$ % !");
    EXPECT_EQ(AutocorrectSpacingRulesModel::WithChosen(u"$ %", u'!'), u"$ % !");
    EXPECT_EQ(AutocorrectSpacingRulesModel::WithChosen(u"$ %", u'$'), u"$ %");
    EXPECT_EQ(AutocorrectSpacingRulesModel::WithChosen(u"", u'$'), u"$");
}

TEST_F(AutocorrectMoreOptionsTest, AdditionalOptionsTouchOnlyTheirBits)
{
    EXPECT_FALSE(AutocorrectLanguageFlagsModel::HasOptions(manager.GetLangOptions(kEnglishUS)));
    TAutocorrectLangOptions &spanish = manager.GetLangOptions(kSpanish);
    ASSERT_TRUE(AutocorrectLanguageFlagsModel::HasOptions(spanish));
    // 0x7FFFFFFD has every bit up to 30 set except bit 1, so the first box starts checked and the
    // second does not.
    spanish.LanguageFlags = 0x7FFFFFFD; // option 1 off, bits beyond the two options on
    AutocorrectLanguageFlagsModel model(spanish);
    ASSERT_EQ(model.Captions().size(), 2u);
    EXPECT_EQ(model.Checked, (std::vector<bool>{true, false}));
    // Swapping the two boxes clears bit 0 and sets bit 1, which gives 0x7FFFFFFE. Bits 2 to 30
    // must come through unchanged, as the model has no box for them.
    model.Checked = {false, true};
    model.Apply();
    EXPECT_EQ(spanish.LanguageFlags, 0x7FFFFFFE);
    EXPECT_FALSE(spanish.LanguageOption(0));
    EXPECT_TRUE(spanish.LanguageOption(1));
}

TEST(AutocorrectListEntryRules, EachListRefusesWhatItsRuleForbids)
{
    using List = AutocorrectOptionsModel::EditedList;
    struct Case
    {
        List list;
        const char16_t *entry;
        bool accepted;
    };
    // A sentence exception needs a closing mark at its end and at least one character before it.
    // Full stops and hyphens may stand inside, as in "Hon.-Prof.", but blanks and commas may not.
    // File extensions are kept without their dot.
    const Case cases[] = {
        {List::SentenceExceptions, u"etc.", true},
        {List::SentenceExceptions, u"e.g.", true},
        {List::SentenceExceptions, u"Hon.-Prof.", true},
        {List::SentenceExceptions, u"Yahoo!", true},
        {List::SentenceExceptions, u"?", false},    // too short
        {List::SentenceExceptions, u"etc", false},  // no closing mark
        {List::SentenceExceptions, u"a b.", false}, // a blank inside
        {List::SentenceExceptions, u"a,b.", false}, // another separator inside
        {List::FileExtensions, u"rtf", true},
        {List::FileExtensions, u".rtf", false},
        {List::OtherExceptions, u"IDs", true},
        {List::Ordinals, u"1st", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.entry));
        EXPECT_EQ(AutocorrectOptionsModel::EntryRuleOf(c.list)(c.entry), c.accepted);
    }
}

TEST_F(AutocorrectMoreOptionsTest, CancelTakesBackEditedListsAndOrdinalsAreMatchedAfresh)
{
    using List = AutocorrectOptionsModel::EditedList;
    TAutocorrectOptions options;
    options.FileExts = {u"rtf"};
    TAutocorrectLangOptions &english = manager.GetLangOptions(kEnglishUS);
    // A copy, because the model edits the language options directly and the list has to be
    // compared with its state before the dialog.
    const std::vector<WideString> otherBefore = english.OtherEx.Items();
    {
        AutocorrectOptionsModel model(options, english, BuiltInReplaceList(kEnglishUS));
        // English ordinals are built in; the button is for ordinals kept in the settings.
        EXPECT_FALSE(model.OrdinalsButtonVisible());
        // SetListItems takes effect at once in the language and the options, before the dialog is
        // closed. Cancel therefore has to restore the earlier lists and cannot just drop pending
        // changes.
        model.SetListItems(List::OtherExceptions, {u"zzWord"});
        model.SetListItems(List::FileExtensions, {u"doc", u"rtf"});
        EXPECT_TRUE(english.IsException(u"zzWord"));
        EXPECT_EQ(options.FileExts.size(), 2u);
        model.Cancel();
    }
    EXPECT_EQ(english.OtherEx.Items(), otherBefore);
    EXPECT_EQ(options.FileExts, std::vector<WideString>{u"rtf"});

    english.FindCorrection(u"21st"); // sorts the list once
    AutocorrectOptionsModel model(options, english, BuiltInReplaceList(kEnglishUS));
    // The search above has already prepared the old list, so replacing the items must make the
    // next search start afresh. With "1zz" as the only ordinal, "21zz" matches through its final 1
    // and gives a suffix of 2, while "21st" no longer matches.
    model.SetListItems(List::Ordinals, {u"1zz"});
    EXPECT_EQ(english.FindCorrection(u"21zz"), 2);
    EXPECT_EQ(english.FindCorrection(u"21st"), 0);
}

} // namespace
