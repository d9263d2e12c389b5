// The AutoCorrect confirmation pop-up: the exception button adds the word to the
// language's exceptions and shows only for a word; between questions only Cancel is
// enabled, and pressing it (or closing the pop-up) stops the run.
#include "sideboard/TAutocorrectForm.h"

#include "proofing/autocorrect/TAutocorrectManager.h"
#include "tests/proofing/AutocorrectTestSettings.h"
#include "tests/support/GuiApp.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglish = 0x0409;

// One pop-up serves all questions of a test, so what an earlier answer leaves behind would show in
// the next question.
class AutocorrectFormTest : public ::testing::Test
{
protected:
    // Asks, and once the pop-up waits runs press, which must answer it.
    TAutocorrectAnswer AskAndPress(const WideString &word, std::function<void()> press)
    {
        // Queued before Ask because Ask returns only once it is answered; the timer fires while it
        // waits. The button's visibility is noted before press, which ends the question.
        QTimer::singleShot(0, &form, [&] {
            exceptionShown = form.ExceptionButton()->isVisible();
            press();
        });
        return form.Ask(u"Correct two initial capitals", word, kEnglish);
    }

    // The order of the members matters: the application must exist before the form, the store
    // before the manager that uses it, and the manager before its installation. Destruction runs
    // the other way round.
    QApplication &app = EnsureGuiApp();
    TestSettingsFolder folder;
    std::unique_ptr<TIniFile> store = folder.Read("");
    TAutocorrectManager manager{StoreOf(*store), kEnglish};
    ScopedService<TAutocorrectManager> installed{AutocorrectManagerSlot(), manager};
    TAutocorrectForm form;
    bool exceptionShown = false;
};

TEST_F(AutocorrectFormTest, TheExceptionButtonAddsTheWord)
{
    const TAutocorrectAnswer answer = AskAndPress(u"THis", [&] {
        // Adding the exception doesn't answer the question, so a second click is needed, and its
        // Reject is what Ask returns.
        form.ExceptionButton()->click();
        form.AnswerButton(aaReject)->click();
    });
    EXPECT_EQ(answer, aaReject);
    EXPECT_TRUE(exceptionShown);
    EXPECT_TRUE(manager.GetLangOptions(kEnglish).IsException(u"THis"));
    // An empty word leaves nothing to add, so the button stays hidden.
    EXPECT_EQ(AskAndPress(u"", [&] { form.AnswerButton(aaAccept)->click(); }), aaAccept);
    EXPECT_FALSE(exceptionShown);
}

TEST_F(AutocorrectFormTest, BetweenQuestionsOnlyCancelStopsTheRun)
{
    struct Case
    {
        const char *name;
        std::function<void(TAutocorrectForm &)> act;
        bool cancelled;
    };
    const Case cases[] = {
        {"nothing pressed", [](TAutocorrectForm &) {}, false},
        {"Cancel pressed", [](TAutocorrectForm &f) { f.AnswerButton(aaCancel)->click(); }, true},
        {"pop-up closed", [](TAutocorrectForm &f) { f.reject(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an answered question. After the "Cancel pressed" case this also
        // shows that the old cancellation doesn't carry over, since the poll that follows must be
        // false.
        ASSERT_EQ(AskAndPress(u"THis", [&] { form.AnswerButton(aaAccept)->click(); }), aaAccept);
        EXPECT_FALSE(form.PollCancel());
        for (QPushButton *button : {form.AnswerButton(aaAccept), form.AnswerButton(aaRejectAll),
                                    form.AnswerButton(aaCancel)})
            EXPECT_EQ(button->isEnabled(), button == form.AnswerButton(aaCancel));
        EXPECT_FALSE(form.ExceptionButton()->isVisible());
        c.act(form);
        // The second poll reports what act did since the first one.
        EXPECT_EQ(form.PollCancel(), c.cancelled);
    }
}

} // namespace
