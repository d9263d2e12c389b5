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

#include <functional>

class TDoc;

// One run of a handler: the request, or the arguments of a code without one (an absent
// argument that the code's row lets read as zero points at zeros), and the open operation
// (a handler may rename it, as the style list info does).
struct TOperationCall
{
    TDoc &Doc;
    TOperationCode Code;
    TOperationArgs Args;
    TOperation &Operation;
    TRequestRef Request;
};
using TOperationHandler = std::function<void(TOperationCall &)>;
template <class Request> using TRequestHandler = std::function<void(TOperationCall &, Request &)>;

// Installs (or with an empty handler removes) the handler of a code 0-86.
void RegisterOperationHandler(TOperationCode code, TOperationHandler handler);
bool HasOperationHandler(TOperationCode code);

// Installs the handler of Request's code; it runs for requests of that type.
template <OperationRequest Request> void RegisterOperation(TRequestHandler<Request> handler)
{
    RegisterOperationHandler(Request::kCode, [handler = std::move(handler)](TOperationCall &call) {
        if (Request *request = call.Request.As<Request>())
            handler(call, *request);
    });
}

// Runs the request's operation; what the handler writes back into the request is gone
// with the copy, so a caller that wants an answer passes a pointer for it. False when the
// code's handler is not registered: then nothing at all happens. A code above 86 runs
// nothing and leaves no undo entry.
bool PerformRequest(TDoc &doc, TRequestRef request);
template <OperationRequest Request> bool Perform(TDoc &doc, Request request)
{
    return PerformRequest(doc, TRequestRef(request));
}

// Runs code with its arguments, as Perform does.
bool PerformOperation(TDoc &doc, TOperationCode code, const TOperationArgs &args);
bool Perform(TDoc &doc, TOperationCode code);
bool PerformWithArg(TDoc &doc, TOperationCode code, void *data);
bool PerformWith2Args(TDoc &doc, TOperationCode code, void *data, void *x1);
bool PerformWith3Args(TDoc &doc, TOperationCode code, void *data, void *x1, void *x2);
bool PerformWith4Args(TDoc &doc, TOperationCode code, void *data, void *x1, void *x2, void *x3);

// A follow-up that belongs to the undo step of the operation before it: performed under
// the given undo name and chained to that operation's history entry when it recorded
// anything.
bool PerformChainedRequest(TDoc &doc, TOperationName name, TRequestRef request);
template <OperationRequest Request>
bool PerformChained(TDoc &doc, TOperationName name, Request request)
{
    return PerformChainedRequest(doc, name, TRequestRef(request));
}
bool PerformChained(TDoc &doc, TOperationName name, TOperationCode code,
                    const TOperationArgs &args);

// How often the index is built while its insertion moves entries to other pages.
constexpr int32_t kMaxIndexBuildPasses = 3;
