// The AutoCorrect pop-up while it waits: the change already made is undone for one tick in
// seven and redone on the next, so the text as it was flashes up; whatever answers, the
// change stands as one step of the history. Its options button opens the options of the
// language asked about.
#include "sideboard/TAutocorrectForm.h"

#include "tests/editing/TextOpsFixture.h"
#include "tests/support/GuiApp.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <set>

namespace {

constexpr int32_t kEnglish = 0x0409;

class AutocorrectFormBlinkTest : public TextOpsTest
{
protected:
    QApplication &app = EnsureGuiApp();
};

TEST_F(AutocorrectFormBlinkTest, TheChangeFlashesBackWhileThePopupWaits)
{
    Par("abc{23=2}");
    Caret(0, 3);
    Type(u"d");
    ASSERT_EQ(Plain(), std::vector<std::string>{"abcd"});
    TAutocorrectForm form;
    form.BlinkChangeIn(doc.get());
    form.BlinkTimer()->setInterval(1);
    std::vector<std::string> seen;
    QObject::connect(form.BlinkTimer(), &QTimer::timeout, &form, [&] {
        seen.push_back(Plain()[0]);
        // Leave while the change is undone: the answer must bring it back.
        if (seen.size() == 14)
            form.AnswerButton(aaAccept)->click();
    });
    EXPECT_EQ(form.Ask(u"Replace", u"abcd", kEnglish), aaAccept);
    const std::vector<std::string> expected = {"abcd", "abcd", "abcd", "abcd", "abcd",
                                               "abcd", "abc",  "abcd", "abcd", "abcd",
                                               "abcd", "abcd", "abcd", "abc"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Plain(), std::vector<std::string>{"abcd"});
    EXPECT_FALSE(form.BlinkTimer()->isActive());
    Undo();
    EXPECT_EQ(Plain(), std::vector<std::string>{"abc"});
}

TEST_F(AutocorrectFormBlinkTest, TheOptionsButtonOpensTheLanguagesOptions)
{
    std::vector<int32_t> opened;
    TAutocorrectForm form(nullptr, [&](int32_t language) { opened.push_back(language); });
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.OptionsButton()->isVisible());
        form.OptionsButton()->click();
        form.AnswerButton(aaReject)->click();
    });
    EXPECT_EQ(form.Ask(u"Correct two initial capitals", u"THis", kEnglish), aaReject);
    EXPECT_EQ(opened, std::vector<int32_t>{kEnglish});
    // Between questions only Cancel is offered.
    form.PollCancel();
    EXPECT_FALSE(form.OptionsButton()->isVisible());
    // Without the program's dialog the button does nothing.
    EXPECT_FALSE(TAutocorrectForm().OptionsButton()->isEnabled());
}

} // namespace
