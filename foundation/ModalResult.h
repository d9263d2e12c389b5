#pragma once
// What a modal window answers when it closes: the message box returns these for its
// buttons and every dialog closes with one of them.
#include <cstdint>

enum TModalResult : int32_t
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};
