/*
 * Turns file failures and loading questions into message boxes. The callbacks returned here
 * capture nothing, so they may be kept and called after the function that made them has returned.
 */
#include "services/files/FileMessages.h"

#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"

void ReportFileFailure(const FileResult &result)
{
    if (!result && result.Failure)
        ShowErrorMessage(FailureText(*result.Failure));
}

bool AskRetryInBox(const AnsiString &text)
{
    // Any answer other than Retry counts as Cancel.
    return ShowMessageBox(text, mtError, mbSetCancelRetry) == mrRetry;
}

AskRetry RetryQuestionBox()
{
    return [](const UserMessage &failure) { return AskRetryInBox(FailureText(failure)); };
}

LoadQuestions LoadQuestionBoxes()
{
    return {RetryQuestionBox(), [](const AnsiString &question) {
                return ShowMessageBox(question, mtWarning, mbSetYesNo) == mrYes;
            }};
}
