// The find panel's model: its scopes, the hits collected in idle slices for the program's
// search settings, the result list's mark-up and its buttons; and the panel that shows them.
#include "forms/THyperBox.h"
#include "sideboard/find/CurrentSearch.h"
#include "sideboard/find/FindPanelScope.h"
#include "sideboard/find/PanelHits.h"
#include "sideboard/find/TFindPanel.h"
#include "sideboard/find/TFindPanelModel.h"
#include "tests/sideboard/FindFixture.h"
#include "tests/sideboard/ReadableMarkup.h"
#include "tests/support/ManualClock.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

namespace {

// The program's documents as the panel sees them.
class PanelDocuments : public FindPanelDocuments
{
public:
    std::vector<TDoc *> OpenDocuments() override { return open; }
    TDoc *ActiveDocument() override { return active; }
    std::vector<TDoc *> SelectedTogether() override { return selected; }
    void Activate(TDoc &doc) override { activated.push_back(&doc); }
    bool DialogShowing() override { return dialog; }

    // Each test sets these directly. activated is the only one the fake fills itself, in call
    // order, so the order in which documents are brought forward can be checked.
    std::vector<TDoc *> open;
    std::vector<TDoc *> selected;
    std::vector<TDoc *> activated;
    TDoc *active = nullptr;
    bool dialog = false;
    // Declared last, so the lists above exist before this object is put into the slot, and the
    // entry goes before they are destroyed.
    ScopedService<FindPanelDocuments> installed{FindPanelDocumentsSlot(), *this};
};

class FindPanelTest : public FindTest
{
protected:
    // GetFindPanelModel() returns a reference to an object shared between tests, so a fresh model
    // is assigned here and again in the destructor. Without that, scope, collapsed blocks and edit
    // times would carry over from one test to the next.
    FindPanelTest()
    {
        model = TFindPanelModel{};
        other = NewDocumentWithWindow();
        documents.open = {doc.get(), other.get()};
        documents.active = doc.get();
    }
    ~FindPanelTest() override
    {
        // Must stay in the destructor's body: members are destroyed after it, so other is still
        // alive while its search state is dropped.
        ForgetSearchState(*other);
        model = TFindPanelModel{};
    }

    // Fills the first paragraph and closes it with a paragraph mark. Call it once per test, as a
    // second call would append behind that mark. Each char is widened by itself, so the text has
    // to be plain ASCII.
    void OtherText(const std::string &text)
    {
        TPar &par = *other->ParagraphAt(0);
        par.AppendText(std::u16string(text.begin(), text.end()));
        par.AppendCode(icSpecialChar, scParMark);
    }
    // Idle slices until every document of the scope is searched.
    void CollectAll()
    {
        // The pattern is checked before the first step because collecting depends on it. The guard
        // ends the loop after 1000 steps, so a CollectStep that keeps returning true fails the
        // test's expectations instead of hanging the run.
        model.CheckPanelPattern();
        for (int guard = 0; guard < 1000 && model.CollectStep(); ++guard) {
        }
    }
    TFindResultsView Results() { return model.BuildResults(0, true, look); }

    TFindPanelModel &model = GetFindPanelModel();
    std::unique_ptr<TDoc> other;
    PanelDocuments documents;
    // Three different values, so the expected mark-up shows which one went where: 111 before the
    // first hit, 222 before the second and after the last, 333 around the count in a document's
    // heading.
    TFindResultsLook look{111, 222, 333};
};

TEST_F(FindPanelTest, ScopesSearchTheActiveTheSelectedTogetherOrAllDocuments)
{
    struct Case
    {
        uint8_t scope;
        std::vector<TDoc *> selected;
        size_t searched;
        uint8_t settled;
    };
    const Case cases[] = {
        {fsActiveDocument, {}, 1, fsActiveDocument},
        {fsAllDocuments, {}, 2, fsAllDocuments},
        {fsSelectedDocuments, {doc.get()}, 0, fsActiveDocument}, // one selected: nothing
        {fsSelectedDocuments, {doc.get(), other.get()}, 2, fsSelectedDocuments},
    };
    for (const Case &c : cases) {
        documents.selected = c.selected;
        model.Scope = c.scope;
        // Counted before SettleScope, which may change the scope. With one document selected,
        // fsSelectedDocuments yields 0 documents here and only then falls back to
        // fsActiveDocument.
        EXPECT_EQ(model.ScopeDocuments().size(), c.searched) << int(c.scope);
        model.SettleScope();
        EXPECT_EQ(model.Scope, c.settled);
        // The choice for selected documents is offered from two selected upwards; with none or
        // one, two choices remain.
        EXPECT_EQ(model.ScopeChoices().size(), c.selected.size() >= 2 ? 3u : 2u);
    }
}

TEST_F(FindPanelTest, TheResultsOfTwoDocumentsAreOneMarkedUpText)
{
    Text(u"A cat and a cat.");
    OtherText("No dog here.");
    doc->SetPath(u"/docs/First.rtf");
    other->SetPath(u"/docs/Second.rtf");
    SearchSettings().FindText = u"cat";
    model.Scope = fsAllDocuments;
    CollectAll();
    const TFindResultsView view = Results();
    EXPECT_TRUE(view.Complete);
    EXPECT_EQ(view.Caption.toStdString(), "Results (2):");
    EXPECT_TRUE(view.SelectAllEnabled);
    EXPECT_TRUE(view.ReplaceAllEnabled);
    // The index in a 50: link counts the scope's documents from 0 and the one in a 1000: link
    // counts the hits within a document from 0, while the visible numbers start at 1. The document
    // without a hit still gets its heading, with (0) and "No matches."
    EXPECT_EQ(
        ReadableMarkup(view.Text),
        "{13}{1}{2}50:0{3}{6}{1}{5}{2}50:0{3}{12}First.rtf{12} {14}333{14}(2){14}{14}:{5}{13}{13}"
        "{16}111{16}{13}1.{nbsp}{1}{2}1000:0{3}{15}A {15}{12}cat{12}{15} and a cat.{15}{1}{13}"
        "{16}222{16}{13}2.{nbsp}{1}{2}1000:1{3}{15}A cat and a {15}{12}cat{12}{15}.{15}{1}{13}"
        "{16}222{16}{13}"
        "{17}{13}{1}{2}50:1{3}{6}{1}{5}{2}50:1{3}{12}Second.rtf{12} "
        "{14}333{14}(0){14}{14}:{5}{13}{13}"
        "No matches.{13}{13}");
    // Collapsing turns {6} into {7} in the heading and removes the document's hit links. The
    // second document stays open but has no hits, so no 1000: link may remain in the whole text.
    model.ToggleDocumentBlock(*doc);
    EXPECT_EQ(ReadableMarkup(Results().Text).substr(0, 30), "{13}{1}{2}50:0{3}{7}{1}{5}{2}5");
    EXPECT_EQ(ReadableMarkup(Results().Text).find("1000:"), std::string::npos) << "collapsed";
}

TEST_F(FindPanelTest, ReplaceLinksShowOnlyWithTheReplacePart)
{
    Text(u"one cat");
    SearchSettings().FindText = u"cat";
    CollectAll();
    EXPECT_EQ(ReadableMarkup(Results().Text).find("10000:"), std::string::npos);
    // Switched on after the hits were collected: the replace links come from building the results
    // again, with no new search.
    SearchSettings().MoreOptions = true;
    EXPECT_NE(ReadableMarkup(Results().Text).find("{1}{2}10000:0{3}{18}21{18}{1}"),
              std::string::npos);
}

TEST_F(FindPanelTest, AChangedSearchDropsTheHitsAndCollectsThemAgain)
{
    Text(u"cat dog cat");
    SearchSettings().FindText = u"cat";
    CollectAll();
    EXPECT_EQ(PanelHitCount(*doc), 2);
    TSavedSearch saved;
    saved.FindText = u"dog";
    ApplySavedSearch(saved);
    // Following the change discards the two old hits at once and marks the document as not
    // searched, so the count reads 0 until collecting runs again and finds the single "dog".
    model.FollowSearchChanges();
    EXPECT_FALSE(PanelHitsComplete(*doc));
    EXPECT_EQ(PanelHitCount(*doc), 0);
    CollectAll();
    EXPECT_EQ(PanelHitCount(*doc), 1);
    EXPECT_EQ(Results().Caption.toStdString(), "Results (1):");
}

TEST_F(FindPanelTest, ResultsWaitForAPauseInTheEditsAndShowProgressWhileCollecting)
{
    ManualClock clock;
    Text(u"cat");
    // The tab is stored as the two characters ^t, so the four typed characters become five.
    model.FindTextEdited(u"ca\tt");
    EXPECT_EQ(QString::fromStdU16String(SearchSettings().FindText).toStdString(), "ca^tt");
    const int32_t edited = model.LastEditTime;
    ASSERT_NE(edited, 0);
    // Asks at exactly the end of the pause: that moment still belongs to the wait, so nothing is
    // rebuilt.
    EXPECT_FALSE(model.BuildResults(edited + kResultsEditPauseMs, false, look).Rebuilt);
    model.FindTextEdited(u"cat");
    // The pattern is checked but no CollectStep follows, which leaves the document unsearched: the
    // caption shows dots in place of a number and Replace All stays off.
    model.CheckPanelPattern();
    const TFindResultsView waiting = model.BuildResults(600, true, look);
    EXPECT_FALSE(waiting.Complete);
    EXPECT_EQ(waiting.Caption.toStdString(), "Results (  ...):");
    EXPECT_FALSE(waiting.ReplaceAllEnabled);
}

TEST_F(FindPanelTest, PatternsThatDoNotCompileAreExplainedInTheResults)
{
    Text(u"x");
    const std::pair<std::u16string, std::string> cases[] = {
        {u"", "Please specify text to find."},
        {u"[z-a]", "The \"Find what\" pattern is invalid.\r\r\"[...z-a...\" is not allowed."},
    };
    // The bracket pattern is an error because of wildcards: its range runs backwards, from z to a.
    // Results() has to give the message by itself, as nothing here calls CheckPanelPattern first.
    SearchSettings().Set(kFindWildcards, true);
    for (const auto &[text, message] : cases) {
        SearchSettings().FindText = text;
        const TFindResultsView view = Results();
        EXPECT_EQ(view.Text.toStdString(), message);
        EXPECT_FALSE(model.PatternValid);
        EXPECT_FALSE(model.CollectStep());
    }
}

TEST_F(FindPanelTest, ThePanelSearchesNothingWhileTheDialogShows)
{
    Text(u"cat");
    SearchSettings().FindText = u"cat";
    documents.dialog = true;
    // The pattern is checked as usual, so it is the showing dialog that makes CollectStep return
    // false. Once the dialog is gone the same text is found without being entered again.
    model.CheckPanelPattern();
    EXPECT_FALSE(model.CollectStep());
    EXPECT_EQ(Results().Text.toStdString(),
              "This tool is unavailable because the \"Find/Replace\" dialog is displaying.");
    documents.dialog = false;
    CollectAll();
    EXPECT_EQ(PanelHitCount(*doc), 1);
}

TEST_F(FindPanelTest, SelectAllTakesTheHitsOnlyWhenThereAreNotTooMany)
{
    Text(u"ab ab ab");
    SearchSettings().FindText = u"ab";
    CollectAll();
    model.SelectAll();
    EXPECT_EQ(doc->Selection().Count(), 3);
    EXPECT_EQ(SeriesState().FindHistory.front(), u"ab");

    // 400 times 100 letters give 40000 hits, and the three "ab" typed before add 3 more. The hits
    // are all counted, but the list gives way to a message and selecting them is refused.
    const std::u16string hundred(100, u'a');
    for (int i = 0; i < 400; ++i)
        Text(hundred);
    SearchSettings().FindText = u"a";
    CollectAll();
    EXPECT_EQ(PanelHitCount(*doc), 40000 + 3);
    const TFindResultsView view = Results();
    EXPECT_NE(view.Text.indexOf(QStringLiteral("Too many matches.")), -1);
    EXPECT_FALSE(view.SelectAllEnabled);
    model.SelectAll();
    EXPECT_TRUE(IsFragmentEmpty(&doc->Selection())) << "no selection";
}

TEST_F(FindPanelTest, EnterSearchesForwardWhateverTheDirection)
{
    Text(u"cat one cat two");
    Caret(0, 5);
    Settings(u"cat", kFindBackward);
    model.FindNextForward(*doc, ui);
    // The hits start at 0 and 8 and the caret stands at 5, so a backward search would have ended
    // at 0.
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 8);
    EXPECT_TRUE(SearchSettings().Has(kFindBackward)) << "the direction stays";
}

// A window that counts the keys its children leave to it, as the main window hands them to
// the program's hot keys.
class KeyCatchingWindow : public QWidget
{
public:
    int32_t keysCaught = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keysCaught; }
};

// Enter in the find box searches, and neither it nor Esc reaches the window's shortcuts or
// the window itself.
TEST_F(FindPanelTest, EnterInTheFindBoxComesBeforeTheWindowsHotKeys)
{
    Text(u"cat one cat two");
    Caret(0, 5);
    Settings(u"cat", 0);
    KeyCatchingWindow window;
    auto *panel = new TFindPanel(&window);
    panel->SearchUi = [this]() -> FindUi & { return ui; };
    int32_t shortcutRuns = 0;
    // Both keys get a shortcut on the window, so a count that stays at 0 means the find box took
    // them first.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto *shortcut = new QShortcut(QKeySequence(key), &window);
        QObject::connect(shortcut, &QShortcut::activated, [&shortcutRuns] { ++shortcutRuns; });
    }
    window.show();
    window.activateWindow();
    // Without an active window there is no focus widget and no shortcut would run, so the zero
    // counts below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    panel->FindCmbBx->setFocus();
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 8) << "Enter found the next hit";
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(shortcutRuns, 0);
    EXPECT_EQ(window.keysCaught, 0);
}

TEST_F(FindPanelTest, AHitLinkSelectsItsHitAndReplaceAllRunsOverTheScope)
{
    Text(u"cat cat");
    OtherText("a cat");
    Settings(u"cat", 0, u"dog");
    model.Scope = fsAllDocuments;
    CollectAll();
    ASSERT_TRUE(model.SelectHit(*doc, 1));
    EXPECT_EQ(Selected(), "cat");
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 4);
    // Hits are numbered from 0, so 2 is one past the last of the two, and it is refused.
    EXPECT_FALSE(model.SelectHit(*doc, 2));

    int32_t count = 0;
    EXPECT_TRUE(model.ReplaceAll(ui, count));
    EXPECT_EQ(count, 3);
    // The three replacements are two in doc and one in other. The active document is handled last,
    // so it is the one left in front when the run ends.
    EXPECT_EQ(documents.activated, (std::vector<TDoc *>{other.get(), doc.get()}));
    EXPECT_EQ(Plain()[0], "dog dog");
}

TEST_F(FindPanelTest, TheResultsKeepEachDocumentsScrollAndOutliveAClosedDocument)
{
    for (int i = 0; i < 40; ++i)
        Text(u"a cat");
    OtherText("one cat");
    SearchSettings().FindText = u"cat";
    TFindPanel panel;
    panel.resize(240, 300);
    CollectAll();
    panel.Refresh(*doc);
    constexpr int32_t scrolled = 5;
    *panel.ResultsBox->TopLineRef = scrolled;
    documents.active = other.get();
    CollectAll();
    panel.Refresh(*other);
    EXPECT_EQ(panel.ResultsBox->TopLine(), 0);
    documents.active = doc.get();
    panel.Refresh(*doc);
    EXPECT_EQ(panel.ResultsBox->TopLine(), scrolled);

    // What closing the shown document does to its search state; the box paints on.
    ForgetSearchState(*doc);
    // grab() paints the box at once, with no Refresh since the search state was dropped, so
    // painting cannot rely on that state.
    EXPECT_FALSE(panel.ResultsBox->grab().isNull());
}

} // namespace
