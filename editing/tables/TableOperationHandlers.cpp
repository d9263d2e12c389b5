// The dispatcher's handlers of the table codes, and ocFormatRows's first step: the cells'
// paragraphs take the alignment the caller gives before the row records change.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableSurgery.h"
#include "editing/text/TextEditStateFlags.h"

namespace {

// The selection, or the caret's cell, takes the alignment; row-end paragraphs keep the
// row-end format.
void AlignCellParagraphs(TDoc &doc, int32_t alignment)
{
    // Starting from unset attributes makes the call change the alignment alone and leave the other
    // paragraph attributes as they are.
    TParAttrs attrs = AllUnsetParAttrs();
    attrs.Alignment = static_cast<int8_t>(alignment);
    if (HasSelection(doc)) {
        FormatParagraphs(doc, &doc.Selection(), nullptr, attrs);
        return;
    }
    // Without a selection, a caret outside a table leaves the paragraphs untouched.
    if (!IsParInTable(doc, doc.Caret.Par))
        return;
    TTextRange cell;
    GetCellRange(doc, doc.Caret.Par, cell);
    FormatParagraphs(doc, nullptr, &cell, attrs);
}

// The alignment goes first, while the selection and caret still refer to the text as the caller
// saw it; then the records change, and the clean-up runs last because it works on the new edges
// and merges.
void FormatRowsHandler(TOperationCall &call, TFormatRowsRequest &request)
{
    if (!request.Params)
        return;
    const TFormatRowsParams &params = *request.Params;
    // An Alignment of -1 means that none was given. Otherwise the low byte alone is used, so 0x102
    // is applied as 2.
    if (params.Alignment != -1)
        AlignCellParagraphs(call.Doc, params.Alignment & 0xFF);
    FormatRows(call.Doc, params);
    // The clean-up is optional here and depends on a document flag; Anchor tells it which table to
    // work on.
    if (call.Doc.StateFlag(sfNormalizeAfterRowFormat))
        NormalizeTable(call.Doc, params.Anchor);
}

} // namespace

void RegisterTableOperations()
{
    // A table inserted through this code passes false for followTable, so it doesn't ask to stand
    // directly after another table.
    RegisterOperation<TInsertNewTableRequest>(
        [](TOperationCall &call, TInsertNewTableRequest &request) {
            InsertNewTable(call.Doc, request.Rows, request.Columns, request.Records, false);
        });
    RegisterOperation<TTableTabStepRequest>([](TOperationCall &call, TTableTabStepRequest &) {
        TableTabStep(call.Doc, call.Doc.Caret.Par);
    });
    RegisterOperation<TFormatRowsRequest>(FormatRowsHandler);
    RegisterOperation<TInsertAtTableMarkerRequest>(
        [](TOperationCall &call, TInsertAtTableMarkerRequest &) { InsertAtTableMarker(call.Doc); });
    // The result of InsertRows reports what the clean-up deleted, and the handler has no use for
    // it.
    RegisterOperation<TInsertRowsAboveRequest>(
        [](TOperationCall &call, TInsertRowsAboveRequest &) { InsertRows(call.Doc, true); });
    RegisterOperation<TInsertRowsBelowRequest>(
        [](TOperationCall &call, TInsertRowsBelowRequest &) { InsertRows(call.Doc, false); });
    // The two column codes pass no cells to insert and leave checkOnly false, so the columns are
    // really inserted and the user is told when a row would become too long.
    RegisterOperation<TInsertColumnsLeftRequest>(
        [](TOperationCall &call, TInsertColumnsLeftRequest &) {
            InsertColumns(call.Doc, true, nullptr, false);
        });
    RegisterOperation<TInsertColumnsRightRequest>(
        [](TOperationCall &call, TInsertColumnsRightRequest &) {
            InsertColumns(call.Doc, false, nullptr, false);
        });
    RegisterOperation<TInsertCellsRequest>([](TOperationCall &call, TInsertCellsRequest &request) {
        InsertCells(call.Doc, request.Mode);
    });
    RegisterOperation<TAdjustTableAboveCaretRequest>(
        [](TOperationCall &call, TAdjustTableAboveCaretRequest &request) {
            // Without Par the caret is read when the operation runs, not when the request was
            // made.
            AdjustTableAboveCaret(call.Doc, request.Par.value_or(call.Doc.Caret.Par));
        });
    RegisterTableSurgeryOperations();
}
