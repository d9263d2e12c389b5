#pragma once
// The print dialog's refusals and questions shown as message boxes, for its view and for
// the print run that confirms the dialog without showing it.
#include "output/dialogs/PrintDialogModel.h"

// The refusal as a warning, the missing two-sided options as a notice, and the paper
// question as an optional message with "Do not show again".
PrintDialogQuestions PrintDialogQuestionBoxes();
