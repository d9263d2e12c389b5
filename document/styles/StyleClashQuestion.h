#pragma once
// The question a style import asks when a source style has the name of a target style.
#include "platform/StringTypes.h"

#include <cstdint>

class StyleClashQuestion
{
public:
    virtual ~StyleClashQuestion() = default;
    // Whether the source style shown as displayName replaces the target's style: mrYes,
    // mrNo, mrYesToAll or mrNoToAll; any other answer cancels the import.
    virtual int32_t AskReplace(const WideString &displayName) = 0;
};
