#pragma once
// The messages and questions of loading and saving document files, shown as message
// boxes: the files layer hands up what went wrong and asks through the callbacks made
// here.
#include "files/DocumentLoader.h"
#include "files/FileResult.h"

// Shows the failure of a load or save, when it has one to tell (a cancelled one has none).
void ReportFileFailure(const FileResult &result);

// An error with Cancel and Retry; true for Retry.
bool AskRetryInBox(const AnsiString &text);
// That question about a failure.
AskRetry RetryQuestionBox();

// The questions of a load: Cancel or Retry when the file cannot be opened, and Yes or No
// on detecting the real format of a file that is not valid in the format given.
LoadQuestions LoadQuestionBoxes();
