/*
 * Binds the callbacks of style deletion to message boxes and returns the box's answer unchanged.
 */
#include "dialogs/styles/StyleDeleteQuestionBoxes.h"

#include "foundation/MessageBox.h"

StyleDeleteQuestions StyleDeleteQuestionBoxes()
{
    return {ShowWarningMessage, [](const AnsiString &question) {
                return ShowMessageBox(question, mtConfirmation, mbSetYesNoCancel);
            }};
}
