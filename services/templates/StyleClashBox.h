#pragma once
// Asks the user in a message box whether an imported style replaces one of the same name.
#include "document/styles/StyleClashQuestion.h"

class StyleClashBox : public StyleClashQuestion
{
public:
    int32_t AskReplace(const WideString &displayName) override;
};
