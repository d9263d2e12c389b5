#pragma once
// A failure the user must hear of travels as a value up to the code that shows the
// message box: the UI text catalogue id plus the arguments its text is formatted with.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct UserMessage
{
    int32_t textId = 0;
    std::vector<WideString> args;
};

// Asked when an operation failed in a way the user may put right (a file that cannot be
// created or written): true to try again, false to give up. The caller that can show
// messages supplies it.
using AskRetry = std::function<bool(const UserMessage &failure)>;

class [[nodiscard]] Status
{
public:
    static Status Ok() { return Status(); }
    static Status Fail(int32_t textId, std::vector<WideString> args = {})
    {
        Status s;
        s.failed_ = true;
        s.message_ = {textId, std::move(args)};
        return s;
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const UserMessage &message() const { return message_; }

private:
    bool failed_ = false;
    UserMessage message_;
};
