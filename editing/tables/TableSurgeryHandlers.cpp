// The dispatcher's handlers of the cell merging, splitting and deleting operations and
// of the equal row heights and column widths.
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "editing/tables/TableSurgery.h"

void RegisterTableSurgeryOperations()
{
    RegisterOperationHandler(ocMergeCells, [](TOperationCall &call) { MergeCells(call.Doc); });
    RegisterOperation<TSplitCellsRequest>([](TOperationCall &call, TSplitCellsRequest &) {
        SplitCells(call.Doc, StoredSplitCounts());
    });
    RegisterOperationHandler(ocSplitTable, [](TOperationCall &call) { SplitTable(call.Doc); });
    RegisterOperationHandler(ocDeleteTableCells, [](TOperationCall &call) {
        const auto *mode = static_cast<const uint8_t *>(call.Args.Data);
        DeleteTableCells(call.Doc, mode ? *mode : uint8_t(dcmShiftLeft));
    });
    RegisterOperation<TMakeRowsEqualHeightRequest>(
        [](TOperationCall &call, TMakeRowsEqualHeightRequest &) { MakeRowsEqualHeight(call.Doc); });
    RegisterOperationHandler(ocMakeColumnsEqualWidth,
                             [](TOperationCall &call) { MakeColumnsEqualWidth(call.Doc); });
}
