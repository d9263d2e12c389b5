// The spelling options switched from the Tools band: Spellcheck As-You-Type and its tie to
// Vovur Avuz, and Underline Misspellings, which needs the as-you-type check.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/completion/CompletionCache.h"
#include "tests/proofing/ProofingTestFiles.h"

#include "app/commands/tools/SpellingMenuCommands.h"
#include "app/commands/tools/SpellingMenuView.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/menus/MenuStreams.h"
#include "docwindow/SpellingMenu.h"
#include "forms/MenuBuilder.h"
#include "proofing/TSpellchecker.h"
#include "proofing/completion/WordCompletion.h"

#include <QMenu>

#include <memory>

namespace {

class SpellingOptionCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        ExecuteCommand(kCmdCreateANewDocument); // the commands act for a document
        savedSpelling_ = GetOptionsHolder().General.SCFlags;
        savedEdit_ = GetOptionsHolder().Edit.Flags;
    }
    void TearDown() override
    {
        GetOptionsHolder().General.SCFlags = savedSpelling_;
        GetOptionsHolder().Edit.Flags = savedEdit_;
        SessionFixture::TearDown();
    }
    static bool VovurAvuzOn() { return (GetOptionsHolder().Edit.Flags & kEditFlagVovurAvuz) != 0; }

    ScriptedFileDialogs dialogs_;

private:
    int32_t savedSpelling_ = 0;
    int32_t savedEdit_ = 0;
};

// Turning the check off while Vovur Avuz is on asks first and takes Vovur Avuz with it;
// turning it on again offers Vovur Avuz back until it is taken.
TEST_F(SpellingOptionCommandsTest, AsYouTypeTakesVovurAvuzAlongAndOffersItBack)
{
    GetOptionsHolder().General.SCFlags = kScCheckAsYouType | kScUnderlineMisspellings;
    GetOptionsHolder().Edit.Flags |= kEditFlagVovurAvuz;
    struct Step
    {
        int32_t answer;
        int asYouType;  // the command's state afterwards
        bool vovurAvuz; // on afterwards
        size_t asked;   // questions so far
        bool underlineEnabled;
    } steps[] = {
        {mrNo, 1, true, 1, true},                               // refused: nothing changes
        {mrYes, 0, false, 2, false}, {mrNo, 1, false, 3, true}, // back on, Vovur Avuz declined
        {mrYes, 0, false, 3, false},                            // Vovur Avuz is off: no question
        {mrYes, 1, true, 4, true}, // offered again, as it is still off for the check
    };
    for (const Step &s : steps) {
        answer = s.answer;
        ExecuteCommand(kCmdSpellcheckAsYouType);
        EXPECT_EQ(GetCommandState(kCmdSpellcheckAsYouType), s.asYouType);
        EXPECT_EQ(VovurAvuzOn(), s.vovurAvuz);
        EXPECT_EQ(messages.size(), s.asked);
        EXPECT_EQ(IsCommandEnabled(kCmdUnderlineMisspellings), s.underlineEnabled);
    }
}

TEST_F(SpellingOptionCommandsTest, VovurAvuzComesBackWithTheCheckWhenAccepted)
{
    GetOptionsHolder().General.SCFlags = kScCheckAsYouType;
    GetOptionsHolder().Edit.Flags |= kEditFlagVovurAvuz;
    answer = mrYes;
    ExecuteCommand(kCmdSpellcheckAsYouType);
    EXPECT_FALSE(VovurAvuzOn());
    ExecuteCommand(kCmdSpellcheckAsYouType);
    EXPECT_TRUE(VovurAvuzOn());
    EXPECT_EQ(messages.size(), 2u);

    EXPECT_EQ(GetCommandState(kCmdUnderlineMisspellings), 0);
    ExecuteCommand(kCmdUnderlineMisspellings);
    EXPECT_EQ(GetCommandState(kCmdUnderlineMisspellings), 1);
}

// The download is offered again for the caret's language, and only while a product web
// server is set to fetch it from.
TEST_F(SpellingOptionCommandsTest, DownloadSpellcheckerOffersTheCaretLanguagesPackage)
{
    const auto useSettings = [this](const std::string &text) {
        const std::string file = root_ + "/settings.ini";
        WriteFile(file, text);
        return static_cast<bool>(OpenSettingsFile({.fileName = W(file)}));
    };
    ASSERT_TRUE(useSettings("[General]\r\n"));
    EXPECT_FALSE(IsCommandEnabled(kCmdDownloadSpellchecker)) << "no server to fetch from";
    ASSERT_TRUE(useSettings("[General]\r\nWebServer=localhost:9\r\n"));
    ASSERT_TRUE(IsCommandEnabled(kCmdDownloadSpellchecker));
    answer = mrNo;
    ExecuteCommand(kCmdDownloadSpellchecker);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.back().find("Would you like to download and install it now?"),
              std::string::npos)
        << messages.back();
    ASSERT_TRUE(OpenSettingsFile({.dontLoad = true}));
}

// With an English checker: Add to dictionary takes the misspelt word at the caret, after
// which it is no longer misspelt; Add to Vovur Avuz puts each selected text into the
// checker's collected words in the form the checker spells it, counts a text it already
// has, and refuses a text of 64 characters.
class SpellingWithCheckerTest : public SpellingOptionCommandsTest
{
protected:
    void SetUp() override
    {
        SpellingOptionCommandsTest::SetUp();
        folder_.Write(u"words.tlx", "the\ncat\nsat\non\nmat\n");
        folder_.Write(u"user.tlx", "");
        folder_.WriteConfig(u"en.asc", 1033, {u"words.tlx"}, {u"user.tlx"});
        manager_ =
            std::make_unique<TSpellcheckManager>(folder_.Folder(), std::vector<WideString>{});
        manager_->ScanConfigs();
        manager_->SetOptions(kScDefaultFlags);
        SetSpellcheckManager(manager_.get());
        GetOptionsHolder().General.SCFlags = int32_t(kScDefaultFlags);
    }
    void TearDown() override
    {
        SetSpellcheckManager(nullptr);
        SpellingOptionCommandsTest::TearDown();
    }
    TDoc &Open(const std::string &text)
    {
        TDoc &doc = OpenRtf(dialogs_, "words.rtf", "\\deflang1033\\lang1033 " + text);
        doc.Caret = {0, 0};
        return doc;
    }
    static void Select(TDoc &doc, int32_t from, int32_t to)
    {
        doc.Selection().SetRange(0, from, 0, to);
        doc.Caret = {0, to};
    }

    SpellFolder folder_;
    std::unique_ptr<TSpellcheckManager> manager_;
};

TEST_F(SpellingWithCheckerTest, AddToDictionaryTakesTheMisspeltWordAtTheCaret)
{
    TDoc &doc = Open("the zorg sat");
    Select(doc, 1, 1);
    EXPECT_FALSE(IsCommandEnabled(kCmdAddToSpellcheckDictionary)) << "a correct word";
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), 75);
    Select(doc, 5, 5);
    ASSERT_TRUE(IsCommandEnabled(kCmdAddToSpellcheckDictionary));
    ExecuteCommand(kCmdAddToSpellcheckDictionary);
    EXPECT_FALSE(IsCommandEnabled(kCmdAddToSpellcheckDictionary)) << "known now";
    EXPECT_TRUE(messages.empty());
}

TEST_F(SpellingWithCheckerTest, AddToVovurAvuzKeepsTheCheckersSpellingAndCounts)
{
    TDoc &doc = Open("Cat Zorg cat " + std::string(64, 'x'));
    TSpellchecker *checker = manager_->GetSpellchecker(1033, true);
    ASSERT_NE(checker, nullptr);
    const CountedWords &list = checker->Completion().Collected;
    struct Step
    {
        int32_t from, to;
        CountedWords after;
        size_t messages;
    } steps[] = {
        {0, 3, {{u"cat", 1}}, 0},               // its lower-case form is a word
        {4, 8, {{u"Zorg", 1}, {u"cat", 1}}, 0}, // unknown: as typed
        {9, 12, {{u"Zorg", 1}, {u"cat", 2}}, 0},
        {13, 77, {{u"Zorg", 1}, {u"cat", 2}}, 1}, // overlong
    };
    for (const Step &s : steps) {
        Select(doc, s.from, s.to);
        ASSERT_TRUE(IsCommandEnabled(kCmdAddToVovurAvuz)) << s.from;
        ExecuteCommand(kCmdAddToVovurAvuz);
        EXPECT_EQ(list, s.after) << s.from;
        EXPECT_EQ(messages.size(), s.messages) << s.from;
    }
    EXPECT_EQ(messages.back(), "The string that you want to add to Vovur Avuz is overlong. The "
                               "maximum allowed is 63 characters.");
}

// The spelling menu: when it applies and which description it takes, what it lists, and
// its commands acting on the word it was opened on (the caret may be elsewhere by then).
class SpellingMenuTest : public SpellingWithCheckerTest
{
protected:
    static void SetUpTestSuite()
    {
        SpellingWithCheckerTest::SetUpTestSuite();
        ASSERT_TRUE(RegisterBuiltInMenus()); // the menu descriptions
    }
    SpellingMenuContent MenuAt(TDoc &doc, int32_t from, int32_t to)
    {
        Select(doc, from, to);
        std::optional<SpellingMenuContent> menu = SpellingMenuAt(doc, *manager_, doc.Caret);
        EXPECT_TRUE(menu) << from;
        return menu ? *menu : SpellingMenuContent{};
    }
    // The menu as a click finds it: opened on the word, the caret moved away since.
    TDoc &OpenMenuOn(const std::string &text, int32_t at)
    {
        TDoc &doc = Open(text);
        SetLastSpellingMenu(MenuAt(doc, at, at));
        Select(doc, 0, 0);
        return doc;
    }
    static QAction *ItemCaptioned(QMenu &menu, const QString &caption)
    {
        for (QAction *item : menu.actions())
            if (item->text() == caption)
                return item;
        return nullptr;
    }
};

TEST_F(SpellingMenuTest, OnlyAFlaggedWordOfALanguageGetsTheMenuOfItsKind)
{
    struct Case
    {
        std::string body;
        int32_t from, to;
        std::string menu; // empty: the ordinary menu
    } cases[] = {
        {"cat teh sat", 5, 5, "MSPLTWRD"},
        {"cat teh sat", 4, 7, "MSPLTWRD"}, // the word selected
        {"cat teh sat", 0, 7, ""},         // more than the word selected
        {"cat qqqqqq sat", 6, 6, "MSPLTWRD_NOSUGG"},
        {"cat sat sat", 9, 9, "DBLDWRD"},
        {"cat sat on", 5, 5, ""}, // correct
        {"cat {\\lang1031 wort} sat", 5, 5, "NOSPELLCHECKER"},
        {"cat {\\lang1024 teh} sat", 5, 5, ""}, // neutral text is never flagged
    };
    int file = 0;
    for (const Case &c : cases) {
        TDoc &doc = OpenRtf(dialogs_, "case" + std::to_string(++file) + ".rtf",
                            "\\deflang1033\\lang1033 " + c.body);
        Select(doc, c.from, c.to);
        const std::optional<SpellingMenuContent> menu = SpellingMenuAt(doc, *manager_, doc.Caret);
        EXPECT_EQ(menu ? std::string(menu->Description) : std::string(), c.menu) << c.body;
    }
}

TEST_F(SpellingMenuTest, TwoRangesAParagraphBreakOrUnderliningOffGiveTheOrdinaryMenu)
{
    TDoc &doc = Open("teh\\par teh");
    ASSERT_TRUE(SpellingMenuAt(doc, *manager_, {0, 1}));
    doc.Selection().SetRange(0, 0, 1, 3);
    EXPECT_FALSE(SpellingMenuAt(doc, *manager_, {1, 3})) << "across paragraphs";
    doc.Selection().SetRange(0, 0, 0, 3);
    doc.Selection().InsertRange(1, TTextRange{{1, 0}, {1, 3}});
    EXPECT_FALSE(SpellingMenuAt(doc, *manager_, {1, 3})) << "two ranges";
    ResetFragment(doc.Selection());
    manager_->SetOptions(kScDefaultFlags & ~kScUnderlineMisspellings);
    EXPECT_FALSE(SpellingMenuAt(doc, *manager_, {0, 1})) << "underlining off";
}

// The suggestions stand before both of their separators; one replaces the word in one
// undo step. The word's language is listed and checked.
TEST_F(SpellingMenuTest, ASuggestionReplacesTheWordInOneStep)
{
    TDoc &doc = OpenMenuOn("cat teh sat", 5);
    const SpellingMenuContent &content = LastSpellingMenu();
    ASSERT_FALSE(content.Suggestions.empty());
    EXPECT_EQ(content.Suggestions.front(), u"the");
    QMenu menu;
    BuildSpellingMenu(menu, content);
    QAction *suggestion = menu.actions().front();
    EXPECT_EQ(suggestion->text(), "the");
    QAction *autoCorrect = FindMenuItemByCommand(menu, kCmdAutoCorrectSuggestionsEnd);
    ASSERT_NE(autoCorrect, nullptr);
    QAction *language = FindMenuItemByCommand(menu, kCmdSpellingLanguagesEnd);
    ASSERT_NE(language, nullptr);
    const QList<QAction *> languages = language->parent() != nullptr
                                           ? qobject_cast<QMenu *>(language->parent())->actions()
                                           : QList<QAction *>{};
    ASSERT_FALSE(languages.isEmpty());
    EXPECT_TRUE(languages.front()->isChecked()) << languages.front()->text().toStdString();

    suggestion->trigger();
    EXPECT_EQ(FirstParagraphText(doc), "cat the sat");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(FirstParagraphText(doc), "cat teh sat");
}

TEST_F(SpellingMenuTest, OneUserDictionaryIsTakenAtOnceTwoAreListed)
{
    TDoc &doc = OpenMenuOn("cat zorg sat", 5);
    {
        QMenu menu;
        BuildSpellingMenu(menu, LastSpellingMenu());
        QAction *add = FindMenuItemByCommand(menu, kCmdAddToSpellcheckDictionary);
        QAction *edit = FindMenuItemByCommand(menu, kCmdEditSpellcheckDictionary);
        ASSERT_TRUE(add && edit);
        EXPECT_EQ(add->menu(), nullptr);
        EXPECT_EQ(edit->text(), "&Edit Dictionary...");
    }
    folder_.Write(u"more.tlx", "");
    TSpellchecker *checker = manager_->GetSpellchecker(1033, true);
    checker->AddLexiconFile(folder_.Path(u"more.tlx"), 1);
    SetLastSpellingMenu(MenuAt(doc, 5, 5));
    EXPECT_EQ(LastSpellingMenu().Dictionaries, (std::vector<WideString>{u"user", u"more"}));
    QMenu menu;
    BuildSpellingMenu(menu, LastSpellingMenu());
    EXPECT_EQ(FindMenuItemByCommand(menu, kCmdAddToSpellcheckDictionary), nullptr);
    EXPECT_EQ(FindMenuItemByCommand(menu, kCmdEditSpellcheckDictionary), nullptr);
    for (const QString caption :
         {QStringLiteral("&Add to Dictionary"), QStringLiteral("&Edit Dictionary")}) {
        QAction *item = ItemCaptioned(menu, caption);
        ASSERT_TRUE(item && item->menu()) << caption.toStdString();
        ASSERT_EQ(item->menu()->actions().size(), 2);
        EXPECT_EQ(item->menu()->actions()[1]->text(), "more");
    }
    Select(doc, 0, 0);
    ItemCaptioned(menu, QStringLiteral("&Add to Dictionary"))->menu()->actions()[1]->trigger();
    EXPECT_EQ(checker->CheckWord(u"zorg", false, nullptr), 0);
    manager_->SaveChanged();
    EXPECT_NE(folder_.Read(u"more.tlx").find("zorg"), std::string::npos);
    EXPECT_EQ(folder_.Read(u"user.tlx").find("zorg"), std::string::npos);
}

TEST_F(SpellingMenuTest, IgnoreAllAndClearIgnoredWordsActOnTheMenusWord)
{
    TDoc &doc = OpenMenuOn("cat teh sat", 5);
    EXPECT_FALSE(SpellingMenuHasIgnoredWords());
    CommandMenuClick(kCmdIgnoreAllSpellings, true);
    EXPECT_FALSE(SpellingMenuAt(doc, *manager_, {0, 5})) << "ignored";
    EXPECT_TRUE(SpellingMenuHasIgnoredWords());
    CommandMenuClick(kCmdClearIgnoredWords, true);
    EXPECT_TRUE(SpellingMenuAt(doc, *manager_, {0, 5}));
    EXPECT_FALSE(SpellingMenuHasIgnoredWords());
}

TEST_F(SpellingMenuTest, DeleteDoubledWordTakesTheSecondCopyInOneStep)
{
    TDoc &doc = OpenMenuOn("cat sat  sat on", 10);
    ASSERT_TRUE(LastSpellingMenu().Doubled);
    CommandMenuClick(kCmdDeleteDoubledWord, true);
    EXPECT_EQ(FirstParagraphText(doc), "cat sat on");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(FirstParagraphText(doc), "cat sat  sat on");
}

TEST(SpellingMenuPlacementTest, TheMenuNeverCoversTheWordsLine)
{
    struct Case
    {
        int32_t lineTop, lineBottom, menuHeight, screenBottom, top;
    } cases[] = {
        {100, 120, 200, 1000, 121}, // below the line
        {800, 820, 200, 1000, 599}, // no room below: above it
        {800, 820, 179, 1000, 821}, // just fits below
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpellingMenuTop(c.lineTop, c.lineBottom, c.menuHeight, c.screenBottom), c.top)
            << c.lineTop << " " << c.menuHeight;
}

} // namespace
