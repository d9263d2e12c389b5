// Tools > Default Language...: "Default..." asks before it gives the chosen language to the
// default template, and leaves the document as it was.
#include "OneLineDocumentFixture.h"

#include "app/dialogs/LanguageDialogs.h"
#include "foundation/ModalResult.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

using DefaultLanguageDialogTest = OneLineDocumentFixture;

// Runs once with each reply, as neither may change the open document's language. The handler is
// registered before the command, because the modal form blocks until it is closed. It closes with
// mrCancel, so only the "Default..." button has had a chance to act.
TEST_F(DefaultLanguageDialogTest, DefaultAsksAndLeavesTheDocumentAsItWas)
{
    for (const int32_t reply : {mrNo, mrYes}) {
        answer = reply;
        const size_t asked = messages.size();
        const int32_t before = doc->DefaultLanguage;
        bool german = false;
        WhenModalShown<TDefLangForm>([&german](TDefLangForm &form) {
            form.ChkBx->setChecked(true);
            const int row = form.CmbBx->findText(QStringLiteral("German"), Qt::MatchStartsWith);
            // Carried out to the ASSERT below, which thus fails both when the language is missing
            // from the list and when the form never appeared.
            german = row >= 0;
            form.CmbBx->setCurrentIndex(row);
            form.DefBtn->click();
            form.SetModalResult(mrCancel);
        });
        ExecuteCommand(kCmdDefaultLanguage);
        ASSERT_TRUE(german);
        ASSERT_EQ(messages.size(), asked + 1);
        // rfind with position 0 can match only at the start, so this compares the beginning of the
        // message and leaves its remainder open.
        EXPECT_EQ(messages.back().rfind("Do you want the current default language to become "
                                        "that of your default document template?",
                                        0),
                  0u);
        EXPECT_EQ(doc->DefaultLanguage, before) << "the document keeps its own";
    }
}

} // namespace
