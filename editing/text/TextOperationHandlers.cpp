#include "editing/text/TextOperationHandlers.h"

#include "document/OperationDispatcher.h"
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

constexpr TOperationCode ocReplaceRangeWithText = 17;
constexpr TOperationCode ocJoinParagraphs = 19;
constexpr TOperationCode ocSplitParagraphs = 20;
constexpr TOperationCode ocMoveParagraphs = 22;
constexpr TOperationCode ocClearSelectionBeforeTyping = 83;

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

void Join(TOperationCall &call)
{
    JoinParagraphs(call.Doc, ArgOr<int32_t>(call.Args.Data), ArgOr<int32_t>(call.Args.Arg1));
}

void Split(TOperationCall &call)
{
    SplitParagraphs(call.Doc, ArgOr<int32_t>(call.Args.Data), ArgOr<int32_t>(call.Args.Arg1));
}

void Sort(TOperationCall &call)
{
    call.Result = SortParagraphs(call.Doc, ArgOr<int32_t>(call.Args.Data),
                                 ArgOr<int32_t>(call.Args.Arg1), ArgOr<uint8_t>(call.Args.Arg2));
}

void Move(TOperationCall &call)
{
    MoveParagraphs(call.Doc, ArgOr<int32_t>(call.Args.Data));
    ReorderNotes(call.Doc);
}

void ClearBeforeTyping(TOperationCall &call)
{
    ClearSelectionBeforeTyping(call.Doc);
}

void InsertNewField(TOperationCall &call)
{
    InsertField(call.Doc, ArgOr<ObjectHandle>(call.Args.Data, kNoHandle));
}

void RemoveListedFields(TOperationCall &call)
{
    if (const auto *fields = static_cast<const std::vector<ObjectHandle> *>(call.Args.Data))
        RemoveFields(call.Doc, *fields);
}

} // namespace

void RegisterTextOperations()
{
    RegisterOperationHandler(ocInsertTextAtCaret, InsertAtCaret);
    RegisterOperationHandler(ocTypeText, Type);
    RegisterOperationHandler(ocDeleteText, Delete);
    RegisterOperationHandler(ocReplaceRangeWithText, Replace);
    RegisterOperationHandler(ocJoinParagraphs, Join);
    RegisterOperationHandler(ocSplitParagraphs, Split);
    RegisterOperationHandler(ocSortParagraphs, Sort);
    RegisterOperationHandler(ocMoveParagraphs, Move);
    RegisterOperationHandler(ocClearSelectionBeforeTyping, ClearBeforeTyping);
    RegisterOperationHandler(ocInsertField, InsertNewField);
    RegisterOperationHandler(ocRemoveFields, RemoveListedFields);
    RegisterFieldUpdateOperations();
}
