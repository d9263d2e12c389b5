/*
 * Declares the two sets of table dialogs and an owner that installs both in their service slots.
 * Creating a ProgramTableDialogs is all it takes to make the dialogs available, and destroying it
 * ends that, so it has to outlive every command that may ask a question.
 */
#pragma once
// The table commands' dialogs as the program shows them: the forms of dialogs/ for the
// questions of TableCellDialogs and TableConversionDialogs.
#include "app/dialogs/TableCellDialogs.h"
#include "app/dialogs/TableConversionDialogs.h"

class ProgramTableCellDialogs : public TableCellDialogs
{
public:
    std::optional<SplitCounts> AskSplitCounts(const SplitCounts &last,
                                              const std::vector<SplitRowLoad> &load) override;
    std::optional<uint8_t> AskDeleteMode(uint8_t preselected) override;
    std::optional<uint8_t> AskInsertMode(uint8_t preselected) override;
    // Unlike its neighbours this returns no optional: the outcome is in the result, and the model
    // is passed by reference, so the form can change it.
    TInsTableResult AskInsertTable(InsTableModel &model,
                                   const TableTemplateChoices &choices) override;
    std::optional<std::vector<TTableRow>>
    EditTableProperties(TablePropsSource source,
                        std::function<bool(const std::vector<TTableRow> &)> saveAsDefault) override;
};

class ProgramTableConversionDialogs : public TableConversionDialogs
{
public:
    std::optional<int32_t> ChooseCellSeparator(int32_t preset) override;
};

// Both, installed for as long as the main window runs.
class ProgramTableDialogs
{
public:
    ProgramTableDialogs() = default;
    // A copy would hold services of its own for the same slots, so copying is ruled out.
    ProgramTableDialogs(const ProgramTableDialogs &) = delete;
    ProgramTableDialogs &operator=(const ProgramTableDialogs &) = delete;

private:
    // Each dialogs object is declared before the service that refers to it, so it is built earlier
    // and destroyed later than that service.
    ProgramTableCellDialogs cells_;
    ScopedService<TableCellDialogs> installedCells_{TableCellDialogsSlot(), cells_};
    ProgramTableConversionDialogs conversions_;
    ScopedService<TableConversionDialogs> installedConversions_{TableConversionDialogsSlot(),
                                                                conversions_};
};
