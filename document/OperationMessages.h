#pragma once
// The messages operations show: the dispatcher's and the paragraph moves' refusals, and
// the question before sorted duplicates are removed. Optional: the null object is
// OperationMessages itself, which shows nothing and answers No.
#include "platform/ServiceSlot.h"
#include "platform/Status.h"

#include <cstdint>

class OperationMessages
{
public:
    virtual ~OperationMessages() = default;

    // An information message, and a confirmation the user can suppress (entry of the
    // "Do not show again" list); true for Yes.
    virtual void ShowInfoMessage(int32_t) {}
    virtual bool ConfirmOnce(int32_t, int32_t) { return false; }
    // An error message with its arguments.
    virtual void ShowFailure(const UserMessage &) {}
};

ServiceSlot<OperationMessages> &OperationMessagesSlot();
OperationMessages &GetOperationMessages();
