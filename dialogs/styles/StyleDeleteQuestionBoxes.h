#pragma once
// Deleting a style, from the Style dialog or the Control Board's Styles page, tells and
// asks the user in message boxes.
#include "dialogs/styles/StyleListModel.h"

// The refusal as a warning; the question about the derived styles with Yes, No and Cancel.
StyleDeleteQuestions StyleDeleteQuestionBoxes();
