/*
 * Connects requests from the operation dispatcher to the functions that edit the text. The
 * handlers unpack a request and pass its fields, with the document of the call, to the editing
 * code. Inserting and typing refresh the insertion format first, moving paragraphs also puts the
 * notes in order, and sorting writes its outcome back into the request. RegisterTextOperations
 * ties request types to handlers, so it has to run before such a request is dispatched.
 */
#include "editing/text/TextOperationHandlers.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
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

const TMemory &TextOrEmpty(const TMemory *text)
{
    // Static because the caller gets a reference, which must stay valid after the return.
    static const TMemory none;
    return text ? *text : none;
}

void InsertAtCaret(TOperationCall &call, TInsertTextAtCaretRequest &request)
{
    // InsertTextAtCaret does not work out the insertion format itself, so it has to be current
    // before the call.
    UpdateTypingFormatAtCaret(call.Doc);
    InsertTextAtCaret(call.Doc, TextOrEmpty(request.Text), request.ParEnds, request.Flags);
}

void Type(TOperationCall &call, TTypeTextRequest &request)
{
    // TypeText refreshes the format again for a bare caret, after it may have moved the caret out
    // of a merged cell.
    UpdateTypingFormatAtCaret(call.Doc);
    TypeText(call.Doc, TextOrEmpty(request.Text), request.Flags);
}

void Delete(TOperationCall &call, TDeleteTextRequest &request)
{
    DeleteText(call.Doc, request.Fragment, request.Start, request.End, request.Flags);
}

void Replace(TOperationCall &call, TReplaceRangeWithTextRequest &request)
{
    ReplaceRangeWithText(call.Doc, request.Start, request.End, TextOrEmpty(request.Text),
                         request.Flags);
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
    // Has to follow the move, as it works on the new paragraph order.
    ReorderNotes(call.Doc);
}

void ClearBeforeTyping(TOperationCall &call, TClearSelectionBeforeTypingRequest &)
{
    ClearSelectionBeforeTyping(call.Doc);
}

void InsertNewField(TOperationCall &call, TInsertFieldRequest &request)
{
    InsertField(call.Doc, request.Field);
}

void RemoveListedFields(TOperationCall &call, TRemoveFieldsRequest &request)
{
    RemoveFields(call.Doc, request.Fields);
}

} // namespace

void RegisterTextOperations()
{
    // The template argument picks the request type and must match the type the handler takes; the
    // request structs name their operation in kCode.
    RegisterOperation<TInsertTextAtCaretRequest>(InsertAtCaret);
    RegisterOperation<TTypeTextRequest>(Type);
    RegisterOperation<TDeleteTextRequest>(Delete);
    RegisterOperation<TReplaceRangeWithTextRequest>(Replace);
    RegisterOperation<TJoinParagraphsRequest>(Join);
    RegisterOperation<TSplitParagraphsRequest>(Split);
    RegisterOperation<TSortParagraphsRequest>(Sort);
    RegisterOperation<TMoveParagraphsRequest>(Move);
    RegisterOperation<TClearSelectionBeforeTypingRequest>(ClearBeforeTyping);
    RegisterOperation<TInsertFieldRequest>(InsertNewField);
    RegisterOperation<TRemoveFieldsRequest>(RemoveListedFields);
    RegisterFieldUpdateOperations();
}
