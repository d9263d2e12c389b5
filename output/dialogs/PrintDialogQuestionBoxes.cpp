/*
 * Binds the model's three callbacks, in the order of the struct's fields, to message boxes; only
 * the paper question returns an answer.
 */
#include "output/dialogs/PrintDialogQuestionBoxes.h"

#include "foundation/MessageBox.h"

namespace {

constexpr int32_t kPaperSizeQuestionEntry = 5;

} // namespace

PrintDialogQuestions PrintDialogQuestionBoxes()
{
    return {ShowWarningMessage, ShowInfoMessage, [](const AnsiString &question) {
                return ShowMessageBoxOnce(question, mtInformation, kPaperSizeQuestionEntry);
            }};
}
