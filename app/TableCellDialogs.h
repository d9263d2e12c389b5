#pragma once
// The questions Split Cells and Delete Cells ask before they run. Their dialogs are not
// built yet; until then the program answers with what the dialog would preselect, and tests
// install their own answers.
#include "editing/TableSurgery.h"
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <optional>

class TableCellDialogs
{
public:
    virtual ~TableCellDialogs() = default;
    // The column and row counts to split into, shown with the last ones; none on Cancel.
    virtual std::optional<SplitCounts> AskSplitCounts(const SplitCounts &last) { return last; }
    // dcmShiftLeft or dcmShiftUp, shown with preselected; none on Cancel.
    virtual std::optional<uint8_t> AskDeleteMode(uint8_t preselected) { return preselected; }
};

// Optional: the null object is TableCellDialogs itself, which answers the preselection.
ServiceSlot<TableCellDialogs> &TableCellDialogsSlot();
TableCellDialogs &GetTableCellDialogs();
