// The dispatcher's handlers of codes 64-69.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "editing/tables/TableSurgery.h"

void RegisterTableSurgeryOperations()
{
    RegisterOperationHandler(ocMergeCells, [](TOperationCall &call) { MergeCells(call.Doc); });
    RegisterOperationHandler(
        ocSplitCells, [](TOperationCall &call) { SplitCells(call.Doc, StoredSplitCounts()); });
    RegisterOperationHandler(ocSplitTable, [](TOperationCall &call) { SplitTable(call.Doc); });
    RegisterOperationHandler(ocDeleteTableCells, [](TOperationCall &call) {
        const auto *mode = static_cast<const uint8_t *>(call.Args.Data);
        DeleteTableCells(call.Doc, mode ? *mode : uint8_t(dcmShiftLeft));
    });
    RegisterOperationHandler(ocMakeRowsEqualHeight,
                             [](TOperationCall &call) { MakeRowsEqualHeight(call.Doc); });
    RegisterOperationHandler(ocMakeColumnsEqualWidth,
                             [](TOperationCall &call) { MakeColumnsEqualWidth(call.Doc); });
}
