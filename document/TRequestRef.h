#pragma once
// A request of some operation code: a struct that names its code as kCode and carries
// the operation's fields. TRequestRef takes it from Perform to the code's handler.
#include "document/TOperationCode.h"

template <class Request>
concept OperationRequest = requires
{
    TOperationCode{Request::kCode};
};

// A request of some code on its way from Perform to the code's handler.
class TRequestRef
{
public:
    TRequestRef() = default;
    template <OperationRequest Request>
    explicit TRequestRef(Request &request) : code_(Request::kCode), request_(&request)
    {
    }

    TOperationCode Code() const { return code_; }
    // The request when it is one of Request's code, else nullptr.
    template <OperationRequest Request> Request *As() const
    {
        return request_ && code_ == Request::kCode ? static_cast<Request *>(request_) : nullptr;
    }

private:
    TOperationCode code_ = 0;
    void *request_ = nullptr;
};
