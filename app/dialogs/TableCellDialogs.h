#pragma once
// The questions the table commands ask before they run: the Split Cells, Delete Cells and
// Insert Cells choices, Insert Table's counts and Table Properties' rows. The program
// installs the real dialogs (ProgramTableDialogs); the null object answers what each
// dialog would preselect, so tests install their own answers.
#include "dialogs/tables/InsTableModel.h"
#include "dialogs/tables/TableCellForms.h"
#include "dialogs/tables/TablePropsModel.h"
#include "editing/tables/TableSurgery.h"
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <optional>
#include <vector>

class TableCellDialogs
{
public:
    virtual ~TableCellDialogs() = default;
    // The column and row counts to split into, shown with the last ones; none on Cancel.
    // load: the rows holding selected cells, for the 63-cell check.
    virtual std::optional<SplitCounts> AskSplitCounts(const SplitCounts &last,
                                                      const std::vector<SplitRowLoad> &)
    {
        return last;
    }
    // dcmShiftLeft or dcmShiftUp, shown with preselected; none on Cancel.
    virtual std::optional<uint8_t> AskDeleteMode(uint8_t preselected) { return preselected; }
    // icmShiftRight or icmShiftDown, shown with preselected; none on Cancel.
    virtual std::optional<uint8_t> AskInsertMode(uint8_t preselected) { return preselected; }
    // Insert Table or Convert Text to Table over model; model holds the choice on OK.
    virtual TInsTableResult AskInsertTable(InsTableModel &, const TableTemplateChoices &)
    {
        return TInsTableResult::Ok;
    }
    // The rows Table Properties ends with; none on Cancel. saveAsDefault writes the template.
    virtual std::optional<std::vector<TTableRow>>
    EditTableProperties(TablePropsSource source,
                        std::function<bool(const std::vector<TTableRow> &)> saveAsDefault)
    {
        (void)saveAsDefault;
        return std::move(source.Rows);
    }
};

// Optional: the null object is TableCellDialogs itself, which answers the preselection.
ServiceSlot<TableCellDialogs> &TableCellDialogsSlot();
TableCellDialogs &GetTableCellDialogs();
