/*
 * Covers the language services behind the user interface: the language history and lists,
 * per-language options, the drawing of a language item, a frequency counter and the keyboard
 * layouts. The history tests go through ini files in a scratch folder, and the drawing test paints
 * into an image and inspects its pixels. The spell checker presence and the layout manager are
 * shared by the whole process, so the tests that set them also take them back.
 */
#include "foundation/TFrequencyMemList.h"
#include "foundation/languages/LanguageItemDrawing.h"
#include "foundation/languages/LanguageOptionSets.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/languages/TLayoutManager.h"
#include "foundation/settings/TIniFile.h"

#include "ScratchFolders.h"
#include "platform/fonts/FontHandle.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace {

class TLangManagerTest : public ScratchFolders
{
protected:
    // The ini object ends with this function, so the manager has to read all it needs while it is
    // constructed. 0x0409 is the default language that an absent history starts with.
    std::unique_ptr<TLangManager> ReadFrom(const std::string &text)
    {
        WriteFile(root_ + "/in.ini", text);
        TIniFile file(W(root_ + "/in.ini"), false);
        return std::make_unique<TLangManager>(file, 0x0409);
    }
};

// Chosen languages are listed in the order of choosing, the expected history newest first. In the
// third case eight choices join the initial 0x0409, which makes nine, and 0x0409 falls out. The
// entry 1024 never enters the history.
TEST_F(TLangManagerTest, TheHistoryKeepsEightLanguagesNewestFirst)
{
    struct Case
    {
        const char *what;
        std::vector<int32_t> chosen;
        std::vector<int32_t> history;
    } cases[] = {
        {"the same twice", {0x0407, 0x0407}, {0x0407, 0x0409}},
        {"an older one again", {0x0407, 0x040C, 0x0407}, {0x0407, 0x040C, 0x0409}},
        {"a ninth drops the oldest",
         {0x0401, 0x0402, 0x0403, 0x0405, 0x0406, 0x0407, 0x0408, 0x040A},
         {0x040A, 0x0408, 0x0407, 0x0406, 0x0405, 0x0403, 0x0402, 0x0401}},
        {"the default entry is only taken out", {1024, 0x0407, 1024}, {0x0407, 0x0409}},
    };
    for (const Case &c : cases) {
        auto manager = ReadFrom(""); // no history stored: it starts with the default language
        for (int32_t lcid : c.chosen)
            manager->AddToHistory(lcid);
        EXPECT_EQ(manager->History(), c.history) << c.what;
    }
}

TEST_F(TLangManagerTest, TheStoredHistoryIsReadAndWrittenNewestAsA)
{
    // C repeats A and is dropped, which leaves two entries and a saved Count of 2.
    auto manager = ReadFrom("[LangHistory]\r\nCount=3\r\nA=1031\r\nB=1036\r\nC=1031\r\n");
    EXPECT_EQ(manager->History(), (std::vector<int32_t>{1031, 1036}));
    // A stored count of zero means an empty history, unlike a missing section, which gives the
    // default language.
    EXPECT_TRUE(ReadFrom("[LangHistory]\r\nCount=0\r\n")->History().empty());

    TIniFile out(W(root_ + "/out.ini"), true);
    manager->SaveHistory(out);
    ASSERT_TRUE(out.Save());
    EXPECT_EQ(ReadFile(root_ + "/out.ini"), "[LangHistory]\r\nCount=2\r\nA=1031\r\nB=1036");
}

TEST_F(TLangManagerTest, LanguagesHaveEnglishNamesSortedAndListsStartWithTheHistory)
{
    auto manager = ReadFrom("[LangHistory]\r\nCount=1\r\nA=1031\r\n");
    // Stops the test on a null result, which the next line would dereference.
    ASSERT_NE(manager->NameOf(0x0C07), nullptr);
    EXPECT_EQ(*manager->NameOf(0x0C07), u"German (Austria)");
    EXPECT_EQ(*manager->NameOf(0x082C), u"Azerbaijani (Azerbaijan, Cyrillic)");
    EXPECT_TRUE(std::is_sorted(manager->Languages().begin(), manager->Languages().end()));

    const auto list = manager->FillLanguageList(true, 0x7777);
    EXPECT_EQ(list[0].second, 1031);
    EXPECT_EQ(list[1], (std::pair<WideString, int32_t>{u"<none>", 1024}));
    EXPECT_EQ(list.back(), (std::pair<WideString, int32_t>{u"<Unknown language (30583)>", 0x7777}));
    EXPECT_EQ(list.size(), manager->Languages().size() + 3);
    EXPECT_EQ(manager->FillLanguageList(false, 0x0407).size(), manager->Languages().size() + 1);
}

// The argument is a primary language id and the result an index into LanguageOptionSets, or -1 for
// none. The function doesn't reduce a full LCID, so 0x040C finds nothing although its low bits are
// 0x0C.
TEST(LanguageOptionSets, OnlyFrenchAndSpanishHaveOptionsOfTheirOwn)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {0x0C, 0}, {0x0A, 1}, {0x09, -1}, {0x040C, -1} /* a whole LCID is no primary id */};
    for (const auto &[language, set] : cases)
        EXPECT_EQ(GetLanguageOptionSet(language), set) << language;
    EXPECT_EQ(LanguageOptionSets()[0].Options.size(), 3u);
    EXPECT_EQ(LanguageOptionSets()[1].Options[1],
              "Replace ! and ? at the beginning of sentences with \u00A1 and \u00BF");
}

// A checker for German only; the glyph strip's spelling glyph a red square.
class GermanChecker : public SpellCheckerPresence
{
public:
    bool HasChecker(int32_t lcid) const override { return lcid == 0x0407; }
    // Puts the object into the service slot for as long as it lives, so creating or destroying a
    // checker is what switches spell checking on or off.
    ScopedService<SpellCheckerPresence> installed{SpellCheckerPresenceSlot(), *this};
};

TEST(DrawLanguageItem, TheSpellingGlyphOnlyWhereACheckerExistsThenTheName)
{
    EnsureGuiApp();
    // Glyphs lie side by side, 16 pixels each. All others stay white, so taking a wrong one from
    // the strip would leave no red.
    QImage strip(16 * (kSpellingGlyph + 1), 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 16 * kSpellingGlyph; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb(255, 0, 0));
    platform::FontDescription description;
    description.face = u"Liberation Sans";
    description.height = -13;
    const auto font = platform::FontHandle::Create(description);
    const LanguageItemColors colors{0xFFFFFF, 0x000000};
    struct Case
    {
        int32_t lcid;
        bool checker;
        bool separator;
        bool installed;
    } cases[] = {
        {0x0407, true, false, true},
        {0x0409, false, true, true},
        {0x0407, false, false, false}, // no spell-check manager: no glyph
    };
    for (const Case &c : cases) {
        QImage image(200, 24, QImage::Format_RGB32);
        // Grey differs from every colour the item is drawn with, so a spot left unpainted shows
        // up.
        image.fill(Qt::gray);
        {
            // The checker must be in place during the drawing. The block ends it and the device
            // context before the pixels are read.
            std::optional<GermanChecker> checker;
            if (c.installed)
                checker.emplace();
            platform::DeviceContext dc(image);
            dc.SelectFont(font.get());
            DrawLanguageItem(c.lcid, dc, c.separator, {0, 0, 200, 24}, colors, strip);
        }
        const auto red = [&](int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); };
        // The 16-pixel glyph starts at x = 3 and is centred in the height of 24, (24 - 16) / 2 =
        // 4, so it covers x 3 to 18 and y 4 to 19. Two opposite corners must be red and the
        // columns on either side not.
        EXPECT_EQ(red(3, 4) && red(18, 19) && !red(2, 12) && !red(19, 12), c.checker) << c.lcid;
        int inkLeft = 200;
        // Stops above row 21, where the black separator would count as text.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                if (qRed(image.pixel(x, y)) < 100) // the text's ink, not the red glyph
                    inkLeft = std::min(inkLeft, x);
        EXPECT_GE(inkLeft, c.checker ? 22 : 3) << "the name after the glyph";
        EXPECT_LT(inkLeft, c.checker ? 30 : 10) << c.lcid;
        EXPECT_EQ(image.pixel(100, 21) == qRgb(0, 0, 0), c.separator) << c.lcid;
        EXPECT_EQ(image.pixel(100, 23), qRgb(255, 255, 255)) << "the brush fills the item";
    }
}

// Counts for equal records add up: a comes in twice with 2 and reaches 4, ahead of b with 3.
// Records are recognised by content, so an index refers to the order of first adding, and an
// unknown record gives -1. An empty list has no most frequent record and returns null.
TEST(TFrequencyMemList, TheMostFrequentRecordWinsAndTiesKeepTheFirst)
{
    const int32_t a = 1, b = 2;
    TFrequencyMemList list(sizeof(int32_t));
    EXPECT_EQ(list.MostFrequent(), nullptr);
    list.Add(&a, 2);
    list.Add(&b, 3);
    list.Add(&a, 2);
    EXPECT_EQ(*static_cast<const int32_t *>(list.MostFrequent()), a);
    EXPECT_EQ(list.HighestCount(), 4);
    EXPECT_EQ(list.IndexOf(&b), 1);
    EXPECT_EQ(list.CountAt(1), 3);

    TFrequencyMemList tie(sizeof(int32_t));
    tie.Add(&a, 2);
    tie.Add(&b, 2);
    EXPECT_EQ(*static_cast<const int32_t *>(tie.MostFrequent()), a);
    const int32_t c = 3;
    EXPECT_EQ(tie.IndexOf(&c), -1);
}

TEST(TLayoutManager, LayoutsByLanguageAndTheKeyboardsCodePage)
{
    TLayoutManager &manager = GetLayoutManager();
    // The second argument is the index of the active layout, here ru, which is also what gives
    // code page 1251 below.
    manager.SetLayouts({"us", "de", "ru", "de(nodeadkeys)"}, 2);
    EXPECT_EQ(manager.FindByLanguage(0x0407), 3); // the last one of the language
    EXPECT_EQ(manager.FindByLanguage(0x040C), 2); // none: the active one
    EXPECT_EQ(GetKeyboardCodePage(), 1251);
    // Finds the key that types the character in the first layout and returns what it types in the
    // second: the us y key gives z on de. An index outside the list leaves the character as it is.
    EXPECT_EQ(manager.CharInLayout(u'y', 0, 1), u'z');
    EXPECT_EQ(manager.CharInLayout(u'd', 0, 2), u'в');
    EXPECT_EQ(manager.CharInLayout(u'y', 0, 9), u'y');
    // Index 5 lies outside the two layouts, so the first becomes active, seen in the code page
    // 1252.
    manager.SetLayouts({"us", "gr"}, 5);
    EXPECT_EQ(manager.ActiveIndex(), 0);
    EXPECT_EQ(GetKeyboardCodePage(), 1252);
    // The manager is shared, so the made-up layouts are removed for later tests.
    manager.SetLayouts({}, 0);
}

} // namespace
