#pragma once
// The one edit path: every numbered operation runs through PerformOperation, which opens
// an operation with the code's undo name, runs the code's handler, closes the level, runs
// the post-edit update, commits the operation and performs the code's follow-ups.
// Handlers are the editing layer's operation routines, registered per code at start-up.
#include "document/TOperationCode.h"
#include "document/undo/TOperation.h"
#include "foundation/HandleTable.h"

#include <functional>

class TDoc;

// One run of a handler: the arguments (an absent one that the code's row lets read as
// zero points at zeros), the open operation (a handler may rename it, as code 10 does)
// and the result the dispatcher's follow-ups read.
struct TOperationCall
{
    TDoc &Doc;
    TOperationCode Code;
    TOperationArgs Args;
    TOperation &Operation;
    ObjectHandle Field = kNoHandle; // code 29: the bookmark named by Data
    int32_t Result = 0;             // code 5 shrunk, code 21 sorted, code 40 the new field
};
using TOperationHandler = std::function<void(TOperationCall &)>;

// Installs (or with an empty handler removes) the handler of a code 0-86.
void RegisterOperationHandler(TOperationCode code, TOperationHandler handler);
bool HasOperationHandler(TOperationCode code);

// Runs code with its arguments. False when the code's handler is not registered: then
// nothing at all happens. A code above 86 runs nothing and leaves no undo entry.
bool PerformOperation(TDoc &doc, TOperationCode code, const TOperationArgs &args);
bool Perform(TDoc &doc, TOperationCode code);
bool PerformWithArg(TDoc &doc, TOperationCode code, void *data);
bool PerformWith2Args(TDoc &doc, TOperationCode code, void *data, void *x1);
bool PerformWith3Args(TDoc &doc, TOperationCode code, void *data, void *x1, void *x2);
bool PerformWith4Args(TDoc &doc, TOperationCode code, void *data, void *x1, void *x2, void *x3);

// A follow-up that belongs to the undo step of the operation before it: performed under
// the given undo name and chained to that operation's history entry when it recorded
// anything.
bool PerformChained(TDoc &doc, TOperationName name, TOperationCode code,
                    const TOperationArgs &args);

// How often code 80 builds the index while its insertion moves entries to other pages.
constexpr int32_t kMaxIndexBuildPasses = 3;
