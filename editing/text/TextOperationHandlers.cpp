#include "editing/text/TextOperationHandlers.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/notes/NoteOrder.h"
#include "editing/paragraphs/ParagraphJoinSplit.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/paragraphs/ParagraphSort.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextReplacement.h"
#include "editing/text/Typing.h"

#include <vector>

namespace {

template <class T> T ArgOr(void *arg, T fallback = T{})
{
    return arg ? *static_cast<const T *>(arg) : fallback;
}

const TMemory &TextArg(void *arg)
{
    static const TMemory none;
    return arg ? *static_cast<const TMemory *>(arg) : none;
}

TTextPos PosArg(void *arg)
{
    return ArgOr<TTextPos>(arg);
}

void InsertAtCaret(TOperationCall &call)
{
    UpdateTypingFormatAtCaret(call.Doc);
    InsertTextAtCaret(call.Doc, TextArg(call.Args.Data), ArgOr<int32_t>(call.Args.Arg1),
                      ArgOr<int32_t>(call.Args.Arg2));
}

void Type(TOperationCall &call)
{
    UpdateTypingFormatAtCaret(call.Doc);
    TypeText(call.Doc, TextArg(call.Args.Data), ArgOr<int32_t>(call.Args.Arg1));
}

void Delete(TOperationCall &call)
{
    const auto *fragment = static_cast<const TCompoundFragment *>(call.Args.Data);
    DeleteText(call.Doc, fragment, PosArg(call.Args.Arg1), PosArg(call.Args.Arg2),
               ArgOr<int32_t>(call.Args.Arg3));
}

void Replace(TOperationCall &call)
{
    ReplaceRangeWithText(call.Doc, PosArg(call.Args.Data), PosArg(call.Args.Arg1),
                         TextArg(call.Args.Arg2), ArgOr<int32_t>(call.Args.Arg3));
}

void Join(TOperationCall &call, TJoinParagraphsRequest &request)
{
    JoinParagraphs(call.Doc, request.First, request.Last);
}

void Split(TOperationCall &call, TSplitParagraphsRequest &request)
{
    SplitParagraphs(call.Doc, request.First, request.Last);
}

void Sort(TOperationCall &call, TSortParagraphsRequest &request)
{
    request.Sorted = SortParagraphs(call.Doc, request.First, request.Last, request.Option);
}

void Move(TOperationCall &call, TMoveParagraphsRequest &request)
{
    MoveParagraphs(call.Doc, request.Direction);
    ReorderNotes(call.Doc);
}

void ClearBeforeTyping(TOperationCall &call, TClearSelectionBeforeTypingRequest &)
{
    ClearSelectionBeforeTyping(call.Doc);
}

void InsertNewField(TOperationCall &call)
{
    InsertField(call.Doc, ArgOr<ObjectHandle>(call.Args.Data, kNoHandle));
}

void RemoveListedFields(TOperationCall &call, TRemoveFieldsRequest &request)
{
    RemoveFields(call.Doc, request.Fields);
}

} // namespace

void RegisterTextOperations()
{
    RegisterOperationHandler(ocInsertTextAtCaret, InsertAtCaret);
    RegisterOperationHandler(ocTypeText, Type);
    RegisterOperationHandler(ocDeleteText, Delete);
    RegisterOperationHandler(ocReplaceRangeWithText, Replace);
    RegisterOperation<TJoinParagraphsRequest>(Join);
    RegisterOperation<TSplitParagraphsRequest>(Split);
    RegisterOperation<TSortParagraphsRequest>(Sort);
    RegisterOperation<TMoveParagraphsRequest>(Move);
    RegisterOperation<TClearSelectionBeforeTypingRequest>(ClearBeforeTyping);
    RegisterOperationHandler(ocInsertField, InsertNewField);
    RegisterOperation<TRemoveFieldsRequest>(RemoveListedFields);
    RegisterFieldUpdateOperations();
}
