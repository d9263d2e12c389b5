// The dispatcher's handlers of the cell merging, splitting and deleting operations and
// of the equal row heights and column widths.
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "editing/tables/TableSurgery.h"

// None of these handlers reads its target from the request: the operations work on the selection
// or caret of call.Doc, and only the deletion takes a parameter.
void RegisterTableSurgeryOperations()
{
    RegisterOperation<TMergeCellsRequest>(
        [](TOperationCall &call, TMergeCellsRequest &) { MergeCells(call.Doc); });
    RegisterOperation<TSplitCellsRequest>([](TOperationCall &call, TSplitCellsRequest &) {
        // The counts come from the program options, so StoreSplitCounts has to run before this
        // operation is dispatched. SplitCells has already told why when it returns false, so the
        // result is not passed on.
        SplitCells(call.Doc, StoredSplitCounts());
    });
    RegisterOperation<TSplitTableRequest>(
        [](TOperationCall &call, TSplitTableRequest &) { SplitTable(call.Doc); });
    RegisterOperation<TDeleteTableCellsRequest>(
        [](TOperationCall &call, TDeleteTableCellsRequest &request) {
            DeleteTableCells(call.Doc, request.Mode);
        });
    RegisterOperation<TMakeRowsEqualHeightRequest>(
        [](TOperationCall &call, TMakeRowsEqualHeightRequest &) { MakeRowsEqualHeight(call.Doc); });
    RegisterOperation<TMakeColumnsEqualWidthRequest>(
        [](TOperationCall &call, TMakeColumnsEqualWidthRequest &) {
            MakeColumnsEqualWidth(call.Doc);
        });
}
