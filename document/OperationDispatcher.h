#pragma once
// The one edit path: every operation runs through Perform, which opens an operation with
// the code's undo name, runs the code's handler, closes the level, runs the post-edit
// update, commits the operation and performs the code's follow-ups. An operation is asked
// for with its request: a struct that names its code as kCode and carries the operation's
// fields. Handlers are the editing layer's operation routines, registered per request
// type at start-up.
#include "document/TOperationCode.h"
#include "document/TRequestRef.h"
#include "document/undo/TOperation.h"
#include "foundation/HandleTable.h"

#include <cassert>
#include <functional>

class TDoc;

// One run of a handler: the document, the request and the open operation (a handler may
// rename it, as the style list info does).
struct TOperationCall
{
    TDoc &Doc;
    TOperationCode Code;
    TOperation &Operation;
    TRequestRef Request;
};
template <class Request> using TRequestHandler = std::function<void(TOperationCall &, Request &)>;

namespace operation_registry {
// The registry under RegisterOperation: one thunk per code 0-86.
using Thunk = std::function<void(TOperationCall &)>;
void Install(TOperationCode code, Thunk thunk);
} // namespace operation_registry

// Installs the handler of Request's code; it runs for requests of that type. The dispatcher
// hands a handler only requests of its own code, so the cast cannot fail.
template <OperationRequest Request> void RegisterOperation(TRequestHandler<Request> handler)
{
    operation_registry::Install(Request::kCode,
                                [handler = std::move(handler)](TOperationCall &call) {
                                    Request *request = call.Request.As<Request>();
                                    assert(request && "a handler of another code's request");
                                    handler(call, *request);
                                });
}
// Takes the handler of a code away: asking for the code then does nothing.
void RemoveOperationHandler(TOperationCode code);
bool HasOperationHandler(TOperationCode code);

// Runs the request's operation; what the handler writes back into the request is gone
// with the copy, so a caller that wants an answer passes a pointer for it. False when the
// code's handler is not registered: then nothing at all happens. A code above 86 runs
// nothing and leaves no undo entry.
bool PerformRequest(TDoc &doc, TRequestRef request);
template <OperationRequest Request> bool Perform(TDoc &doc, Request request)
{
    return PerformRequest(doc, TRequestRef(request));
}

// A follow-up that belongs to the undo step of the operation before it: performed under
// the given undo name and chained to that operation's history entry when it recorded
// anything.
bool PerformChainedRequest(TDoc &doc, TOperationName name, TRequestRef request);
template <OperationRequest Request>
bool PerformChained(TDoc &doc, TOperationName name, Request request)
{
    return PerformChainedRequest(doc, name, TRequestRef(request));
}

// How often the index is built while its insertion moves entries to other pages.
constexpr int32_t kMaxIndexBuildPasses = 3;
