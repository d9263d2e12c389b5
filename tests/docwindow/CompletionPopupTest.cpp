// The word-completion pop-up of a document window: where it opens, typing that opens
// and hides it, the list keys, and Enter taking the chosen candidate in one undo step.
#include "DocFormTestSupport.h"
#include "FormHotKeys.h"

#include "document/OperationDispatcher.h"
#include "document/SpellingHooks.h"
#include "document/TInlineCode.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/CompletionPopupPlacement.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TVovurAvuzForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"
#include "foundation/ScreenUnits.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOperations.h"
#include "proofing/autocorrect/TAutocorrectManager.h"
#include "support/SelectionStateFollowUps.h"
#include "tests/proofing/AutocorrectTestSettings.h"
#include "tests/proofing/ProofingTestFiles.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>

#include <memory>

namespace {

// The preferred place is under the typed text with the top on the line's bottom. A list 60 high
// below 568 would end at 628, past 600, so it goes above the line with its top at 550 - 60 = 490.
// A list 100 wide starting at 760 would end at 860, so it is moved left to 700.
TEST(CompletionPopupPlacementTest, OpensBelowTheLineOrAboveItWhenThereIsNoRoom)
{
    const QRect work(0, 0, 800, 600);
    const QSize size(100, 60);
    struct Case
    {
        const char *name;
        int textLeft, lineTop, lineBottom;
        // A left edge from an earlier placement. The smaller of it and textLeft wins: 150 holds
        // against 200, but 250 gives way to 200.
        std::optional<int> keptLeft;
        QRect frame;
        bool above;
    } cases[] = {
        {"below, under the typed text", 200, 100, 118, {}, QRect(200, 118, 100, 60), false},
        {"kept further left", 200, 100, 118, 150, QRect(150, 118, 100, 60), false},
        {"not kept further right", 200, 100, 118, 250, QRect(200, 118, 100, 60), false},
        {"inside the right edge", 760, 100, 118, {}, QRect(700, 118, 100, 60), false},
        {"above near the bottom", 200, 550, 568, {}, QRect(200, 490, 100, 60), true},
    };
    for (const Case &c : cases) {
        const CompletionPopupPlace place =
            PlaceCompletionPopup(c.textLeft, c.lineTop, c.lineBottom, size, work, c.keptLeft);
        EXPECT_EQ(place.Frame, c.frame) << c.name;
        EXPECT_EQ(place.Above, c.above) << c.name;
    }
}

// The button goes right of the list while it still fits: 776 + 24 = 800 just reaches the edge and
// is allowed. From 800 it would end at 824, so it moves to the list's left side, at 700 - 24 =
// 676.
TEST(CompletionPopupPlacementTest, TheCompanionSitsAtTheUpperRightCornerOrLeftOfIt)
{
    const QRect work(0, 0, 800, 600);
    const QSize button(24, 24);
    EXPECT_EQ(PlaceCompletionCompanion(QRect(200, 118, 100, 60), button, work), QPoint(300, 118));
    EXPECT_EQ(PlaceCompletionCompanion(QRect(676, 118, 100, 60), button, work), QPoint(776, 118));
    EXPECT_EQ(PlaceCompletionCompanion(QRect(700, 490, 100, 60), button, work), QPoint(676, 490));
}

class CompletionPopupTest : public ::testing::Test
{
protected:
    // The document is made last, so that the options, the spelling service and the word counts are
    // in place before its window exists.
    CompletionPopupTest()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        CreateHotKeyManager();
        GetHotKeyManager().Connect(&commands, &targets);
        folder.Write(u"en.tlx", "the\ncompletion\ncompleted\ncomplete\nquick\n");
        folder.WriteConfig(u"en.asc", 1033, {u"en.tlx"});
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
        checker = manager->GetSpellchecker(1033, true);
        // Different counts give the candidates a definite order, highest first, which the tests
        // expect in the rows.
        checker->Completion().Collected = {{u"completion", 5}, {u"completed", 2}, {u"complete", 1}};
        SetSpellcheckManager(manager.get());
        spelling = std::make_unique<DocumentSpelling>(*manager);
        installedSpelling =
            std::make_unique<ScopedService<SpellingService>>(SpellingServiceSlot(), *spelling);
        TEditOptions &edit = GetOptionsHolder().Edit;
        savedEdit = edit;
        edit.Flags |= static_cast<int32_t>(kEditFlagVovurAvuz);
        edit.VovurAvuz_SuggAddedLength = 2;
        doc = NewDocumentWithWindow();
        // The new paragraph needs its mark. Typed text goes in front of it, so caret offsets equal
        // the number of characters typed.
        doc->ParagraphAt(0)->AppendCode(icSpecialChar, scParMark);
        targets.form = &Form();
        Form().resize(400, 300);
    }
    // The order matters: the pop-up and the document go while the spelling services still exist,
    // and the global manager pointer is cleared before the manager member is destroyed, or it
    // would dangle. The options are global too and must be put back for the tests that follow.
    ~CompletionPopupTest() override
    {
        FreeVovurAvuzPopup();
        doc.reset();
        SetSpellcheckManager(nullptr);
        GetOptionsHolder().Edit = savedEdit;
    }

    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }
    // Events go straight to the document window whatever has the focus, so the keys that steer the
    // list reach it through the window.
    void Press(int key, const QString &text = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, {}, text);
        QApplication::sendEvent(&Form(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, {});
        QApplication::sendEvent(&Form(), &up);
    }
    void TypeKeys(const QString &text)
    {
        // Qt's key codes for letters are those of the capitals, so the code is taken from the
        // upper-case letter while the text keeps the case as typed.
        for (QChar ch : text)
            Press(ch.toUpper().unicode(), QString(ch));
    }
    // Gives the rows from top to bottom. That is not the order of the candidate numbers when the
    // list runs upwards.
    std::vector<QString> Rows() const
    {
        std::vector<QString> rows;
        QListWidget *list = VovurAvuzPopup().LstBx;
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->item(i)->text());
        return rows;
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
    TSpellchecker *checker = nullptr;
    std::unique_ptr<DocumentSpelling> spelling;
    std::unique_ptr<ScopedService<SpellingService>> installedSpelling;
    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SelectionStateFollowUps followUps;
    RecordingCommands commands;
    FormTargets targets;
    TEditOptions savedEdit;
    std::unique_ptr<TDoc> doc;
};

TEST_F(CompletionPopupTest, ThreeTypedCharactersOpenTheListAndEnterTakesTheChoice)
{
    // The space starts a new word, so only "co" counts here. Two characters are too few, and the
    // "m" that follows makes three.
    TypeKeys("the co");
    EXPECT_FALSE(VovurAvuzPopupShown());
    TypeKeys("m");
    ASSERT_TRUE(VovurAvuzPopupShown());
    EXPECT_EQ(Rows(), (std::vector<QString>{"completion", "completed", "complete"}));
    EXPECT_EQ(VovurAvuzPopup().ChosenCandidate(), 0);
    EXPECT_EQ(formHost.events.back(), 2190);
    // The list keys move the choice and leave the caret alone.
    Press(Qt::Key_Down);
    // The choice goes from 0 to 1 to 2 and back up to 1, which is "completed".
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    EXPECT_EQ(doc->Caret.Offset, 7);
    EXPECT_EQ(VovurAvuzPopup().ChosenCandidate(), 1);
    // Taken before Enter, so that the later comparison counts the replacement alone and not the
    // typing.
    const int32_t steps = doc->History().Index();
    Press(Qt::Key_Return, "\r");
    EXPECT_FALSE(VovurAvuzPopupShown());
    EXPECT_EQ(ParagraphText(*doc, 0), u"the completed");
    EXPECT_EQ(doc->Caret.Offset, 13);
    EXPECT_TRUE(commands.run.empty()); // Enter made no paragraph
    EXPECT_EQ(doc->History().Index(), steps + 1);
    // What was taken is learnt with the word before it.
    EXPECT_EQ(checker->Completion().Used.count(u"the completed"), 1u);
    // One undo gives back the typed "com", not an empty word, so the typing and the replacement
    // are separate steps.
    Undo(*doc, true);
    EXPECT_EQ(ParagraphText(*doc, 0), u"the com");
}

TEST_F(CompletionPopupTest, OtherKeysAndNoCandidatesHideTheList)
{
    TypeKeys("com");
    ASSERT_TRUE(VovurAvuzPopupShown());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(VovurAvuzPopupShown());
    EXPECT_EQ(ParagraphText(*doc, 0), u"com");
    // Escape closes the list only for the moment: the next character of the same word opens it
    // again, as "comp" still begins all three candidates. No candidate begins with "compx".
    TypeKeys("p");
    ASSERT_TRUE(VovurAvuzPopupShown());
    TypeKeys("x");
    EXPECT_FALSE(VovurAvuzPopupShown());
    TypeKeys(" com");
    ASSERT_TRUE(VovurAvuzPopupShown());
    Press(Qt::Key_Delete, "\x7f");
    EXPECT_FALSE(VovurAvuzPopupShown());
    EXPECT_EQ(commands.run, std::vector<int32_t>{kCmdDelete}); // the key did its own work too
}

// The commands the document window's own controls run.
struct RecordedFormCommands : DocFormCommands
{
    // Puts this recorder in the command slot for as long as it lives, so a test must create it
    // before the click and keep it until the events have run.
    ScopedService<DocFormCommands> installed{DocFormCommandsSlot(), *this};
    void ExecuteCommand(int32_t id) override { run.push_back(id); }
    void ExecuteCommandWithParam(int32_t, void *) override {}
    void StampLastUserAction() override {}
    std::vector<int32_t> run;
};

TEST_F(CompletionPopupTest, TheCompanionButtonOpensTheCompletionOptions)
{
    RecordedFormCommands formCommands;
    TypeKeys("com");
    ASSERT_TRUE(VovurAvuzPopupShown());
    // The pointer is kept while the list closes and opens again, so the later checks look at the
    // same widget.
    QWidget *companion = VovurAvuzPopup().Companion();
    ASSERT_TRUE(companion->isVisible());
    // Level with the list's top (its side is PlaceCompletionCompanion's, tested above).
    EXPECT_EQ(companion->y(), VovurAvuzPopup().y());
    VovurAvuzPopup().OptionsBtn->click();
    EXPECT_FALSE(VovurAvuzPopupShown());
    EXPECT_FALSE(companion->isVisible());
    // The list hides within the click, but the command is checked only after pending events have
    // run, so it may be posted and need not run inside the click.
    QCoreApplication::processEvents();
    EXPECT_EQ(formCommands.run, std::vector<int32_t>{863});
    // Hiding the list hides its companion too.
    TypeKeys(" com");
    ASSERT_TRUE(companion->isVisible());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(companion->isVisible());
}

// Enter inserts the whole phrase at once, so the end of its first word is never typed. The test
// shows that AutoCorrect still gets to see that word, though only when it works as you type.
TEST_F(CompletionPopupTest, AutoCorrectSeesTheFirstWordEndOfATakenPhrase)
{
    TestSettingsFolder settings;
    std::unique_ptr<TIniFile> store = settings.Read("");
    TAutocorrectManager autocorrect(StoreOf(*store), 0x0409);
    ScopedService<TAutocorrectManager> installed(AutocorrectManagerSlot(), autocorrect);
    // AutoCorrect's operations for this test only: the window's other tests run without.
    struct AutocorrectOperationsForTheTest
    {
        AutocorrectOperationsForTheTest() { RegisterAutocorrectOperations(); }
        // A destructor removes the handlers, so they also go when a failed ASSERT leaves the test
        // early.
        ~AutocorrectOperationsForTheTest()
        {
            RemoveOperationHandler(ocAutoCorrectAfterTyping);
            RemoveOperationHandler(ocAutoCorrectAtPosition);
        }
    } operations;
    TAutocorrectOptions &options = GetOptionsHolder().Autocorrect;
    // A copy, since options is a reference into the global settings that the loop changes.
    const TAutocorrectOptions saved = options;
    checker->Completion().Collected = {{u"teh quick fox", 4}};
    struct Case
    {
        int32_t flags;
        const char16_t *text;
    };
    // The replacement flag is set in both cases, so only the as-you-type flag decides whether
    // "teh" becomes "the".
    for (const Case &c : {Case{acfAsYouType | acfReplaceText, u"the quick fox"},
                          Case{acfReplaceText, u"teh quick fox"}}) {
        options.Flags = c.flags;
        doc = NewDocumentWithWindow();
        doc->ParagraphAt(0)->AppendCode(icSpecialChar, scParMark);
        // Each case has a new document and window, so the command targets must be pointed at the
        // new form.
        targets.form = &Form();
        Form().resize(400, 300);
        TypeKeys("teh");
        // The pair in the lists of the typed text's language, whichever the test's is.
        TAutocorrectLangOptions &lists = autocorrect.GetLangOptions(LanguageAt(*doc, {0, 1}));
        // The lists outlive one pass of the loop, so the pair is added only if it is not there
        // yet.
        if (lists.IndexOfTyped(u"teh") < 0)
            lists.AddReplacement(u"teh", u"the");
        ASSERT_TRUE(VovurAvuzPopupShown());
        Press(Qt::Key_Return, "\r");
        EXPECT_EQ(ParagraphText(*doc, 0), c.text);
        // "teh" and "the" are equally long, so 13 holds in both cases.
        EXPECT_EQ(doc->Caret.Offset, 13); // the caret stays at the phrase's end
    }
    options = saved;
}

TEST_F(CompletionPopupTest, NearTheScreensBottomTheListRunsUpwards)
{
    const QRect screen = Form().screen()->availableGeometry();
    // Puts the caret 10 pixels short of the available height, which leaves no room for three rows
    // below it.
    painting.caretPoint = {30, screen.height() - 10};
    TypeKeys("com");
    ASSERT_TRUE(VovurAvuzPopupShown());
    EXPECT_TRUE(VovurAvuzPopup().OpensAbove());
    EXPECT_EQ(Rows(), (std::vector<QString>{"complete", "completed", "completion"}));
    // The best one, next to the caret, is chosen.
    EXPECT_EQ(VovurAvuzPopup().ChosenCandidate(), 0);
    // Candidate numbers keep their ranking while the rows are reversed: of three rows, candidate 0
    // is the last, row 2.
    EXPECT_EQ(VovurAvuzPopup().LstBx->currentRow(), 2);
}

} // namespace
