#include "foundation/TFrequencyMemList.h"
#include "foundation/TIniFile.h"
#include "foundation/TLangManager.h"
#include "foundation/TLayoutManager.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

namespace {

class TLangManagerTest : public ScratchFolders
{
protected:
    std::unique_ptr<TLangManager> ReadFrom(const std::string &text)
    {
        WriteFile(root_ + "/in.ini", text);
        TIniFile file(W(root_ + "/in.ini"), false);
        return std::make_unique<TLangManager>(file, 0x0409);
    }
};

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
    auto manager = ReadFrom("[LangHistory]\r\nCount=3\r\nA=1031\r\nB=1036\r\nC=1031\r\n");
    EXPECT_EQ(manager->History(), (std::vector<int32_t>{1031, 1036}));
    EXPECT_TRUE(ReadFrom("[LangHistory]\r\nCount=0\r\n")->History().empty());

    TIniFile out(W(root_ + "/out.ini"), true);
    manager->SaveHistory(out);
    ASSERT_TRUE(out.Save());
    EXPECT_EQ(ReadFile(root_ + "/out.ini"), "[LangHistory]\r\nCount=2\r\nA=1031\r\nB=1036");
}

TEST_F(TLangManagerTest, LanguagesHaveEnglishNamesSortedAndListsStartWithTheHistory)
{
    auto manager = ReadFrom("[LangHistory]\r\nCount=1\r\nA=1031\r\n");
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
    manager.SetLayouts({"us", "de", "ru", "de(nodeadkeys)"}, 2);
    EXPECT_EQ(manager.FindByLanguage(0x0407), 3); // the last one of the language
    EXPECT_EQ(manager.FindByLanguage(0x040C), 2); // none: the active one
    EXPECT_EQ(GetKeyboardCodePage(), 1251);
    EXPECT_EQ(manager.CharInLayout(u'y', 0, 1), u'z');
    EXPECT_EQ(manager.CharInLayout(u'd', 0, 2), u'в');
    EXPECT_EQ(manager.CharInLayout(u'y', 0, 9), u'y');
    manager.SetLayouts({"us", "gr"}, 5);
    EXPECT_EQ(manager.ActiveIndex(), 0);
    EXPECT_EQ(GetKeyboardCodePage(), 1252);
    manager.SetLayouts({}, 0);
}

} // namespace
