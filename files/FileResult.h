#pragma once
// How loading or saving a document file ended, as a value for the code that shows
// messages: success, or a failure with the catalogue text and arguments that tell why.
// A failure without a message is one the user chose or already heard of (a question
// answered Cancel or No), so nothing more is shown.
#include "platform/Status.h"

#include <optional>
#include <utility>

struct FileResult
{
    bool Succeeded = false;
    std::optional<UserMessage> Failure;

    static FileResult Success() { return {true, std::nullopt}; }
    static FileResult Cancelled() { return {}; }
    static FileResult Failed(UserMessage why) { return {false, std::move(why)}; }

    explicit operator bool() const { return Succeeded; }
};
