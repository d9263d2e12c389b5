// The Overused Words window's word lists in a running session: each list's button opens
// the string-list editor with the list's texts, OK stores the entries as the search and
// the count use them, "Always Ignore" adds the found pair, and the lists of every
// language are saved with the settings and read back at the next start.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/dialogs/OverusedWordsWindow.h"
#include "dialogs/TStrLstEditForm.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/CaretPlacement.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// Drives the Overused Words window through its buttons and compares what the options holder then
// stores. Open loads a short RTF text marked as US English, the tests edit lists through the
// string-list editor, and English() gives the live data behind the window. The options are shared
// with the rest of the process, so SetUp reads them from the settings file and TearDown reads them
// again. The editor is modal, so its handler has to be registered before the click that opens it.
constexpr int32_t kEnglishUs = 0x0409;
constexpr int32_t kEnglish = 9; // its primary language
constexpr int32_t kFrench = 0x040C;
using Words = std::vector<WideString>;

class OverusedWordListsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        StartFromSettingsFile();
        // Comes after the read, which may bring stored flags with it; each test starts from 0.
        GetOptionsHolder().OverusedWords.Flags = 0;
    }
    void TearDown() override
    {
        // The options outlive the fixture, so they are read again, from a settings file opened
        // with dontLoad, before the session is taken down.
        ASSERT_TRUE(OpenSettingsFile({.dontLoad = true}));
        GetOptionsHolder().ReadSettings();
        SessionFixture::TearDown();
    }

    // The settings file read as start-up reads it.
    static void StartFromSettingsFile()
    {
        ASSERT_TRUE(OpenSettingsFile({}));
        GetOptionsHolder().ReadSettings();
    }

    // The text goes into the RTF as it is, so a brace or backslash in it would act as markup.
    // \lang1033 is 0x0409 in decimal, which ties the words to the lists English() returns. The
    // document just opened is taken to be the dispatcher's last.
    TDoc &Open(const std::string &text)
    {
        const std::string name = root_ + "/lists.rtf";
        WriteFile(name, "{\\rtf1\\ansi\\deflang1033\\plain\\lang1033 " + text + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

    // Adds the entry in the editor the button opens and presses OK.
    static void AddInEditor(QPushButton *button, const QString &entry)
    {
        // click() returns only after the modal editor closes, so the handler is set up first, with
        // its own copy of the entry.
        WhenModalShown<TStrLstEditForm>([entry](TStrLstEditForm &form) {
            form.StrEdt->setText(entry);
            EXPECT_TRUE(form.AddBtn->isEnabled()) << entry.toStdString();
            form.AddBtn->click();
            PressOk(form);
        });
        button->click();
    }

    static TOverusedWords_LangData &English()
    {
        return GetOptionsHolder().GetOverusedWordsData(kEnglishUs);
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(OverusedWordListsTest, EachListOpensTheEditorWithItsTextsAndStoresItsEntries)
{
    Open("A quill and a kwill.");
    TOverusedWordsForm &window = ShowOverusedWordsWindow();
    const WideString english = GetLanguageName(kEnglishUs);
    struct Case
    {
        QPushButton *Button;
        WideString Title;
        QString Label;
        QString HintStart; // empty: no hint
        // Text that must leave Add disabled: three words are no pair, "close," and "kwill" hold a
        // single word, and a blank is no phrase.
        QString Refused;
        QString Entry;
        const Words &(TOverusedWords_LangData::*Stored)() const;
        // The list as stored, not as typed: outer spaces are cut and the words of a set are
        // sorted, so " Rarely , rare" becomes "rare,rarely" and "quill,kwill" becomes
        // "kwill,quill".
        Words Expected;
    };
    const Case cases[] = {
        {window.IgnoredPairsBtn, u"Words to ignore: ", "Word to &ignore:", "Enter word pairs.",
         "a,b,c", " Rarely , rare", &TOverusedWords_LangData::IgnoredPairs,
         [] {
             Words pairs = TOverusedWords_LangData::DefaultIgnoredPairs(kEnglish);
             pairs.push_back(u"rare,rarely");
             std::sort(pairs.begin(), pairs.end());
             return pairs;
         }()},
        {window.InflectedCustomBtn,
         u"Inflected forms: ",
         "&Inflected forms:",
         "Enter sets of two or more words.",
         "close,",
         "closing , close",
         &TOverusedWords_LangData::UserInflected,
         {u"close,closing"}},
        {window.HomophonesCustomBtn,
         u"Homophones: ",
         "&Homophones:",
         "Enter sets of two or more words.",
         "kwill",
         "quill,kwill",
         &TOverusedWords_LangData::UserHomophones,
         {u"kwill,quill"}},
        {window.UnwantedBtn,
         u"Unwanted words: ",
         "&Unwanted words && phrases:",
         "",
         " ",
         " in order to ",
         &TOverusedWords_LangData::UnwantedPhrases,
         {u"in order to"}},
    };
    for (const Case &c : cases) {
        WhenModalShown<TStrLstEditForm>([&c, &english](TStrLstEditForm &form) {
            EXPECT_EQ(form.windowTitle().toStdU16String(), c.Title + english);
            EXPECT_EQ(form.MainLbl->text(), c.Label);
            bool hinted = false;
            // An empty HintStart is kept out because every string starts with the empty one, which
            // would make any label count as the hint.
            for (const QLabel *label : form.findChildren<QLabel *>())
                hinted =
                    hinted || (!c.HintStart.isEmpty() && label->text().startsWith(c.HintStart));
            EXPECT_EQ(hinted, !c.HintStart.isEmpty()) << c.Label.toStdString();
            form.StrEdt->setText(c.Refused);
            EXPECT_FALSE(form.AddBtn->isEnabled()) << c.Refused.toStdString();
            form.StrEdt->setText(c.Entry);
            form.AddBtn->click();
            PressOk(form);
        });
        c.Button->click();
        EXPECT_EQ((English().*c.Stored)(), c.Expected) << c.Label.toStdString();
    }
}

TEST_F(OverusedWordListsTest, EditedHomophonesAreReportedUntilThePairIsAlwaysIgnored)
{
    TDoc &doc = Open("A quill and a kwill.");
    TOverusedWordsForm &window = ShowOverusedWordsWindow();
    window.HomophonesChkBx->setChecked(true);
    // The search goes on from the caret, so the caret returns to the start before each Next.
    PlaceCaret(doc, {0, 0}, nullptr);
    window.NextBtn->click();
    EXPECT_NE(doc.Selection().Count(), 2) << "not homophones yet";
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "No word repetitions.");

    AddInEditor(window.HomophonesCustomBtn, QStringLiteral("quill,kwill"));
    PlaceCaret(doc, {0, 0}, nullptr);
    window.NextBtn->click();
    ASSERT_EQ(doc.Selection().Count(), 2);
    // Range 1 is the second word of the pair: in "A quill and a kwill." the k stands at offset 14.
    EXPECT_EQ(doc.Selection().GetRange(1)->Start.Offset, 14);

    window.IgnoreBtn->click();
    // binary_search needs a sorted list, so this also relies on the new pair being put in order
    // among the default ones.
    EXPECT_TRUE(std::binary_search(English().IgnoredPairs().begin(), English().IgnoredPairs().end(),
                                   WideString(u"kwill,quill")));
    PlaceCaret(doc, {0, 0}, nullptr);
    window.NextBtn->click();
    EXPECT_NE(doc.Selection().Count(), 2);
}

TEST_F(OverusedWordListsTest, TheListsAreKeptForTheNextStart)
{
    Open("It was very, very late.");
    TOverusedWordsForm &window = ShowOverusedWordsWindow();
    AddInEditor(window.HomophonesCustomBtn, QStringLiteral("kwill,quill"));
    AddInEditor(window.UnwantedBtn, QStringLiteral("very"));
    // Added without the window, to have a second language to save. The pair is sorted too, so le
    // and la come back as "la,le".
    GetOptionsHolder().GetOverusedWordsData(kFrench).AddIgnoredPair(u"le", u"la");
    ASSERT_TRUE(GetOptionsHolder().SaveSettings({}));

    StartFromSettingsFile();
    EXPECT_EQ(English().UserHomophones(), Words{u"kwill,quill"});
    EXPECT_EQ(English().UnwantedPhrases(), Words{u"very"});
    EXPECT_EQ(GetOptionsHolder().GetOverusedWordsData(kFrench).IgnoredPairs(), Words{u"la,le"});
    // The count marks the unwanted word of the lists read back.
    window.ShowPage(OverusedWordsPage::Frequencies);
    window.RefreshFrequencies();
    // Calling front() on an empty list is undefined, hence the ASSERT. "very" occurs twice and the
    // other words once, so it is expected first.
    ASSERT_FALSE(window.FrequencyItems().empty());
    EXPECT_EQ(window.FrequencyItems().front().Text, u"very");
    EXPECT_TRUE(window.FrequencyItems().front().Unwanted);
}

} // namespace
