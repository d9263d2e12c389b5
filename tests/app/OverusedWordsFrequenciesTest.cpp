// The Overused Words window's Frequencies page in a running session: the list of the active
// document, the toggles counting again, and the occurrence buttons selecting in the text.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/dialogs/FrequencyRowDelegate.h"
#include "app/dialogs/OverusedWordsWindow.h"
#include "app/program/ProgramSpelling.h"
#include "app/wiring/ProgramSpellingSlots.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/CaretPlacement.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>

namespace {

constexpr int kFrequenciesPage = 1;

// The program's spell checking, as its start-up and clean-up routines make and free it.
struct ProgramSpellingRunning
{
    ProgramSpellingRunning() { StartProgramSpelling(); }
    ~ProgramSpellingRunning() { StopProgramSpelling(); }
};

class OverusedWordsFrequenciesTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        GetOptionsHolder().OverusedWords.Flags = 0;
    }

    TDoc &Open(const std::string &text)
    {
        const std::string name = root_ + "/frequencies.rtf";
        WriteFile(name, "{\\rtf1\\ansi\\deflang1033\\plain\\lang1033 " + text + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

    static TOverusedWordsForm &Page()
    {
        TOverusedWordsForm &window = ShowOverusedWordsWindow();
        window.Pages->setCurrentIndex(kFrequenciesPage);
        window.RefreshFrequencies(); // as the window's activation does
        return window;
    }

    static QStringList Rows(const TOverusedWordsForm &window)
    {
        QStringList rows;
        for (int i = 0; i < window.FreqLstBx->count(); ++i)
            rows
                << window.FreqLstBx->item(i)->text() + QStringLiteral("\t") +
                       window.FreqLstBx->item(i)->data(FrequencyRowDelegate::kCountRole).toString();
        return rows;
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(OverusedWordsFrequenciesTest, ListsTheDocumentAndCountsAgainOnAToggle)
{
    Open("To be or not. To be or not. In 1999 it was 1999.");
    TOverusedWordsForm &window = Page();
    EXPECT_EQ(Rows(window).front(), QStringLiteral("be\t2"));
    EXPECT_EQ(Rows(window).count(QStringLiteral("be\t2")), 1)
        << "one count, though it lets the window refresh";
    EXPECT_FALSE(Rows(window).contains(QStringLiteral("1999\t2")));
    window.NumeralsBtn->click();
    EXPECT_TRUE(Rows(window).contains(QStringLiteral("1999\t2")));
    window.PhrasesBtn->click();
    EXPECT_TRUE(Rows(window).contains(QStringLiteral("To be or not\t2")));
    EXPECT_EQ(GetOptionsHolder().OverusedWords.Flags,
              kOverusedReportNumerals | kOverusedReportPhrases);
    window.SortAlphaBtn->click();
    EXPECT_FALSE(window.SortCountBtn->isChecked());
    EXPECT_EQ(Rows(window).front(), QStringLiteral("1999\t2"));
    // The highlighted item stays highlighted across a new sort.
    window.FreqLstBx->setCurrentRow(Rows(window).indexOf(QStringLiteral("not\t2")));
    window.SortCountBtn->click();
    EXPECT_EQ(window.FreqLstBx->currentItem()->text(), QStringLiteral("not"));
    // "+" marks the item unwanted in the list and the language's words, and it stays chosen.
    window.UnwantedFirstBtn->click();
    window.AddUnwantedBtn->click();
    EXPECT_EQ(Rows(window).front(), QStringLiteral("not\t2"));
    EXPECT_EQ(window.FreqLstBx->currentItem()->text(), QStringLiteral("not"));
    EXPECT_EQ(window.FreqLstBx->currentItem()->foreground().color(), QColor(Qt::red));
    TOverusedWords_LangData &english = GetOptionsHolder().GetOverusedWordsData(0x0409);
    EXPECT_EQ(english.UnwantedPhrases(), std::vector<WideString>{u"not"});
    window.RemoveUnwantedBtn->click();
    EXPECT_TRUE(english.UnwantedPhrases().empty());
    EXPECT_EQ(Rows(window).front(), QStringLiteral("1999\t2"));
}

TEST_F(OverusedWordsFrequenciesTest, OccurrenceButtonsSelectInTheDocument)
{
    TDoc &doc = Open("cat dog cat dog cat");
    TOverusedWordsForm &window = Page();
    ASSERT_EQ(window.FreqLstBx->currentItem()->text(), QStringLiteral("cat"));
    PlaceCaret(doc, {0, 5}, nullptr);
    window.NextOccurrenceBtn->click();
    ASSERT_NE(doc.Selection().Active(), nullptr);
    EXPECT_EQ(doc.Selection().Active()->Start.Offset, 8);
    window.PrevOccurrenceBtn->click();
    EXPECT_EQ(doc.Selection().Active()->Start.Offset, 0);
    window.PrevOccurrenceBtn->click();
    EXPECT_EQ(doc.Selection().Active()->Start.Offset, 16) << "wraps to the last";
    window.AllOccurrencesBtn->click();
    EXPECT_EQ(doc.Selection().Count(), 3);
    EXPECT_EQ(doc.Selection().GetRange(1)->Start.Offset, 8);
}

// With the program's spell checking started, the count keeps each word in the form the
// checker gives it: "The" at a sentence's start is "the", a name keeps its capital; and
// grouping joins the forms the word-form rules relate.
TEST_F(OverusedWordsFrequenciesTest, TheSpellCheckerGivesTheFormsWordsAreCountedIn)
{
    if (!std::filesystem::exists(std::filesystem::path(kSystemHunspellFolder) / "en_US.dic"))
        GTEST_SKIP() << "the hunspell-en-us dictionary is needed";
    const ProgramSpellingRunning spelling;
    Open("The walks were long. The dog walked to Paris, and the walk in Paris was short.");
    TOverusedWordsForm &window = Page();
    const QStringList counted = Rows(window);
    for (const char *row : {"the\t3", "Paris\t2", "walks\t1", "walk\t1"})
        EXPECT_TRUE(counted.contains(QString::fromUtf8(row))) << row;
    EXPECT_FALSE(counted.contains(QStringLiteral("The\t2")));
    window.GroupBtn->click();
    EXPECT_TRUE(Rows(window).contains(QStringLiteral("walk / walks / walked\t3")))
        << Rows(window).join(QLatin1Char(' ')).toStdString();
}

} // namespace
