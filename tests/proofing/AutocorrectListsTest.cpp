// The language options of AutoCorrect: lists built from the built-in ones and the user's
// differences and written back as differences, the spacing sets, the ordinal match and
// the ligatures.
#include "AutocorrectTestSettings.h"

#include "proofing/autocorrect/TAutocorrectManager.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglishUS = 0x0409;
constexpr int32_t kFrench = 0x040C;

WideString W(const char *utf8)
{
    return platform::Utf8ToWide(utf8);
}

// One settings section and what it must do to the built-in English list. The section text follows
// a "[Autocorrect\9]" header, 9 being the low ten bits of 0x0409.
struct ListCase
{
    const char *name;
    const char *section; // lines of "Autocorrect\9"
    const char *present; // replace entries expected, typed TAB replacement
    const char *absent;
};

TEST(AutocorrectLists, BuiltInEntriesWithTheUsersAdditionsAndRemovals)
{
    // In a section "||" separates entries and a TAB separates the typed text from its replacement.
    // A removal names the whole line, so in the fourth case "teh\tthe" goes while the user's
    // "teh\tthee" stays.
    const ListCase cases[] = {
        {"built-in only", "", "teh\tthe", ""},
        {"user addition", "RplcTxt=qmr\tQuillmar||zz\tsleep", "qmr\tQuillmar", ""},
        {"removal", "RplcTxt_Rmv=teh\tthe", "adn\tand", "teh\tthe"},
        {"user replaces a built-in", "RplcTxt=teh\tthee\nRplcTxt_Rmv=teh\tthe", "teh\tthee",
         "teh\tthe"},
        {"empty and TAB-led lines dropped", "RplcTxt=||\tx", "teh\tthe", "\tx"},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestSettingsFolder folder;
        auto store = folder.Read(std::string("[Autocorrect\\9]\n") + c.section + "\n");
        TAutocorrectManager manager(StoreOf(*store), kEnglishUS);
        TAutocorrectLangOptions &options = manager.GetLangOptions(kEnglishUS);
        EXPECT_TRUE(options.ReplaceList.Contains(W(c.present)));
        // An empty string means the case has no entry to look for as absent.
        if (*c.absent)
            EXPECT_FALSE(options.ReplaceList.Contains(W(c.absent)));
        // Every typed text is found by the case-blind search.
        for (int32_t i = 0; i < options.ReplaceList.Count(); ++i) {
            // The search may land on another entry that differs only in case, so the typed texts
            // are compared ignoring case rather than the index with i.
            const WideString typed = options.GetReplacePair(i).Typed;
            const int32_t found = options.IndexOfTyped(ToUpperText(typed));
            // A miss gives -1, which must not reach GetReplacePair below, so the test stops here.
            ASSERT_GE(found, 0) << platform::WideToUtf8(typed);
            EXPECT_EQ(CompareCollatedIgnoreCase(options.GetReplacePair(found).Typed, typed), 0);
        }
        EXPECT_GE(options.LongestTyped, 3);
    }
}

TEST(AutocorrectLists, SavingWritesDifferencesAndKeepsUnusedLanguages)
{
    // Section 12 is French, which this test never asks the manager for. Its values must still be
    // in the saved file, or saving after using one language would lose the settings of the others.
    TestSettingsFolder folder;
    auto store = folder.Read("[Autocorrect\\12]\nFlags=5\nRplcTxt=abc\tdef\n"
                             "[Autocorrect\\9]\nQuotes=1\n");
    TAutocorrectManager manager(StoreOf(*store), kEnglishUS);
    TAutocorrectLangOptions &english = manager.GetLangOptions(kEnglishUS);
    EXPECT_EQ(english.Quotes, 1);
    // Giving a built-in typed text a new replacement shows up as two differences when saved:
    // "teh\tthee" in RplcTxt and the built-in line "teh\tthe" in RplcTxt_Rmv.
    english.AddReplacement(u"teh", u"thee");
    english.ReplaceList.Delete(english.IndexOfTyped(u"(c)"));
    // Back from the stored 1 to 0, Quotes must read as an empty string after saving, just like
    // Flags, which was not touched.
    english.Quotes = 0;
    auto written = folder.Write();
    manager.Save(*written);
    auto saved = folder.Saved(*written);

    saved->SelectSection("Autocorrect\\9");
    EXPECT_EQ(saved->ReadWideStr("RplcTxt"), u"teh\tthee");
    EXPECT_EQ(saved->ReadWideStr("RplcTxt_Rmv"), W("(c)\t\u00A9||teh\tthe"));
    EXPECT_EQ(saved->ReadStr("Quotes"), "");
    EXPECT_EQ(saved->ReadStr("Flags"), "");
    saved->SelectSection("Autocorrect\\12");
    EXPECT_EQ(saved->ReadStr("Flags"), "5");
    EXPECT_EQ(saved->ReadWideStr("RplcTxt"), u"abc\tdef");

    // Read again, the changes are there.
    TAutocorrectManager again(StoreOf(*saved), kEnglishUS);
    TAutocorrectLangOptions &reread = again.GetLangOptions(kEnglishUS);
    EXPECT_TRUE(reread.ReplaceList.Contains(u"teh\tthee"));
    EXPECT_FALSE(reread.ReplaceList.Contains(u"teh\tthe"));
    EXPECT_EQ(reread.IndexOfTyped(u"(c)"), -1);
}

TEST(AutocorrectLists, SpacingSetsStoreTheirDifferencesFromTheDefaults)
{
    struct Case
    {
        int32_t language;
        int32_t userLocale;
        bool dollarAfter;
    };
    // A character in SL flips its membership in the default set, so the same "$" adds in one
    // language and removes in another. The default depends on the user's locale as well: for
    // French under a French Canadian locale the same setting takes "$" out.
    const Case cases[] = {
        {kFrench, kEnglishUS, true},     // French lacks $: the setting adds it
        {kEnglishUS, kEnglishUS, false}, // English has it: the setting removes it
        {kFrench, kFrenchCanadian, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        TestSettingsFolder folder;
        // The section number is the language's low ten bits: 0x040C & 0x3FF is 12 and 0x0409 &
        // 0x3FF is 9.
        const std::string section = "[Autocorrect\\" + std::to_string(c.language & 0x3FF) + "]";
        auto store = folder.Read(section + "\nSL=$\"\n");
        TAutocorrectManager manager(StoreOf(*store), c.userLocale);
        TAutocorrectLangOptions &options = manager.GetLangOptions(c.language);
        EXPECT_EQ(options.NoSpaceAfter.count(u'$') == 1, c.dollarAfter);
        // The straight double quote is not the user's to toggle.
        EXPECT_EQ(options.NoSpaceAfter.count(u'"'), 0u);
        auto written = folder.Write();
        manager.Save(*written);
        auto saved = folder.Saved(*written);
        // Strips the brackets, as SelectSection takes the bare name: "[Autocorrect\12]" becomes
        // "Autocorrect\12". The quote read from SL is not written back, because it made no
        // difference to the set.
        saved->SelectSection(section.substr(1, section.size() - 2));
        EXPECT_EQ(saved->ReadStr("SL"), "$");
    }
    // Saved settings hold only differences from these sets, so a character added to or dropped
    // from a default would reverse the meaning of an SL or SR value that names it. The exact sizes
    // make such a change show up here.
    EXPECT_EQ(DefaultNoSpaceAfter(false).size(), 51u);
    EXPECT_EQ(DefaultNoSpaceAfter(true).size(), 48u);
    EXPECT_EQ(DefaultNoSpaceBefore(false).size(), 52u);
    EXPECT_EQ(DefaultNoSpaceBefore(true).size(), 46u);
}

// The typing path's opening and closing lists follow the quote style.
TEST(AutocorrectLists, TypingListsFollowTheQuoteStyle)
{
    struct Case
    {
        uint8_t quotes;
        char16_t ch;
        bool opens, closes;
    };
    // One character can change sides with the style: U+201C opens in style 0 and closes in style
    // 2, and the guillemets swap roles between styles 1 and 3.
    const Case cases[] = {
        {0, u'\u201C', true, false}, {0, u'\u201D', false, true}, {2, u'\u201C', false, true},
        {2, u'\u201E', true, false}, {3, u'\u00BB', true, false}, {3, u'\u00AB', false, true},
        {1, u'\u00AB', true, false}, {1, u'\u00BB', false, true},
    };
    TestSettingsFolder folder;
    auto store = folder.Read("");
    TAutocorrectManager manager(StoreOf(*store), kEnglishUS);
    TAutocorrectLangOptions &options = manager.GetLangOptions(kEnglishUS);
    for (const Case &c : cases) {
        // The casts print numbers; a uint8_t would go to the stream as a raw character.
        SCOPED_TRACE(testing::Message() << int(c.quotes) << " " << int(c.ch));
        // The same options object serves every case and only this field is assigned, so both lists
        // have to follow its current value rather than one remembered from loading.
        options.Quotes = c.quotes;
        EXPECT_EQ(options.TypingOpeningChars().find(c.ch) != WideString::npos, c.opens);
        EXPECT_EQ(options.TypingClosingChars().find(c.ch) != WideString::npos, c.closes);
    }
}

TEST(AutocorrectLists, OrdinalMatch)
{
    // The suffix is the length of the ordinal ending at the end of the word, and 0 means no match.
    struct Case
    {
        int32_t language;
        const char *word;
        int32_t suffix;
    };
    // The ending has to fit the number: "21st" gives 2, but "11st" gives 0 because 11 takes "th",
    // and "XXXIth" gives 0 because 31 takes "st". A capital ending passes after digits, as in
    // "22ND", but not after Roman numerals, as in "XXTH". In French "er" fits 1 but not 21.
    const Case cases[] = {
        {kEnglishUS, "21st", 2}, {kEnglishUS, "1st", 2},  {kEnglishUS, "11st", 0},
        {kEnglishUS, "12nd", 0}, {kEnglishUS, "13rd", 0}, {kEnglishUS, "111th", 2},
        {kEnglishUS, "22ND", 2}, {kEnglishUS, "XXth", 2}, {kEnglishUS, "XXXIth", 0},
        {kEnglishUS, "XXTH", 0}, {kEnglishUS, "st", 0},   {kEnglishUS, "21", 0},
        {kFrench, "XXe", 1},     {kFrench, "Ce", 0},      {kFrench, "1er", 2},
        {kFrench, "21e", 1},     {kFrench, "21er", 0},    {kFrench, "3ème", 3},
        {kFrench, "2E", 0},
    };
    TestSettingsFolder folder;
    auto store = folder.Read("");
    TAutocorrectManager manager(StoreOf(*store), kEnglishUS);
    for (const Case &c : cases)
        EXPECT_EQ(manager.GetLangOptions(c.language).FindCorrection(W(c.word)), c.suffix)
            << c.word << " in " << c.language;
}

TEST(AutocorrectLists, Ligatures)
{
    TestSettingsFolder folder;
    // The stored section is 7 while French reads section 12, so Flags=0 here must not switch off
    // the French ligatures.
    auto store = folder.Read("[Autocorrect\\7]\nFlags=0\n");
    TAutocorrectManager manager(StoreOf(*store), kEnglishUS);
    TAutocorrectLangOptions &french = manager.GetLangOptions(kFrench);
    struct Case
    {
        const char *text, *expected;
    };
    // The ligature takes the case of the letters it replaces, and words on both sides of a TAB are
    // converted.
    const Case applied[] = {
        {"oeuvre", "\u0153uvre"},
        {"OEUVRE", "\u0152UVRE"},
        {"caecum", "c\u00E6cum"},
        {"coefficient moelleux", "coefficient moelleux"}, // doubled consonants
        {"loess", "l\u0153ss"},
        {"coexister", "coexister"}, // an exception
        {"COEXISTER", "COEXISTER"},
        {"soeur\tboeuf", "s\u0153ur\tb\u0153uf"},
    };
    for (const Case &c : applied)
        EXPECT_EQ(french.ApplyLigatures(W(c.text)), W(c.expected)) << c.text;
    // Accented capitals match the exception only with the unaccented-capitals option.
    EXPECT_EQ(french.ApplyLigatures(W("\u00C9LECTROENC\u00C9PHALOGRAMME")),
              W("\u00C9LECTROENC\u00C9PHALOGRAMME"));
    // Clears the unaccented-capitals option. The plain capitals no longer match the accented
    // exception, so OE is joined; with the bit set again two lines below, the word stays whole.
    french.LanguageFlags &= ~4;
    EXPECT_EQ(french.ApplyLigatures(W("ELECTROENCEPHALOGRAMME")), W("ELECTRŒNCEPHALOGRAMME"));
    french.LanguageFlags |= 4;
    EXPECT_EQ(french.ApplyLigatures(W("ELECTROENCEPHALOGRAMME")), W("ELECTROENCEPHALOGRAMME"));
    // The ligature option of French governs the conversion outside typing too.
    french.LanguageFlags &= ~1;
    EXPECT_EQ(french.ApplyLigatures(u"oeuvre"), u"oeuvre");

    // The second letter of an expanded capital follows its surroundings: "Oe" before a lower-case
    // letter, "OE" before a capital or when the ligature stands alone. Bit 0 is still off from the
    // check above, so expanding does not depend on the option that governs joining.
    const Case expanded[] = {
        {"\u0152uvre", "Oeuvre"}, {"\u0152UVRE", "OEUVRE"}, {"c\u00E6cum", "caecum"},
        {"\u00C6", "AE"},         {"word", "word"},
    };
    for (const Case &c : expanded) {
        WideString word = W(c.text);
        // ExpandLigatures changes the word in place and returns whether it did. The std::string
        // makes this a comparison of contents, since two const char pointers would compare
        // addresses.
        EXPECT_EQ(french.ExpandLigatures(word), std::string(c.text) != c.expected) << c.text;
        EXPECT_EQ(word, W(c.expected));
    }
}

} // namespace
