/*
 * Passes each question of the table commands to its dialog form and turns the answer into the type
 * the commands expect. Where a form gives no answer, the empty optional is passed on, so callers
 * must check for it before using a value.
 */
#include "app/wiring/ProgramTableDialogs.h"

#include "dialogs/tables/TTablePropsForm.h"
#include "editing/tables/TableOperations.h"

std::optional<SplitCounts>
ProgramTableCellDialogs::AskSplitCounts(const SplitCounts &last,
                                        const std::vector<SplitRowLoad> &load)
{
    const auto counts = ShowSplitCellsDialog(last.Columns, last.Rows, load);
    if (!counts)
        return std::nullopt;
    // The pair fills SplitCounts by position, so its first number has to be the columns, as in the
    // call above.
    return SplitCounts{counts->first, counts->second};
}

std::optional<uint8_t> ProgramTableCellDialogs::AskDeleteMode(uint8_t preselected)
{
    // The form knows two choices: dcmShiftLeft is passed as true and any other mode as false. An
    // answer of false comes back as dcmShiftUp.
    const std::optional<bool> left = ShowDeleteCellsDialog(preselected == dcmShiftLeft);
    if (!left)
        return std::nullopt;
    return *left ? uint8_t(dcmShiftLeft) : uint8_t(dcmShiftUp);
}

std::optional<uint8_t> ProgramTableCellDialogs::AskInsertMode(uint8_t preselected)
{
    // Here true stands for icmShiftDown and false for icmShiftRight, both for the preselection and
    // for the answer.
    const std::optional<bool> down = ShowInsertCellsDialog(preselected == icmShiftDown);
    if (!down)
        return std::nullopt;
    return *down ? uint8_t(icmShiftDown) : uint8_t(icmShiftRight);
}

TInsTableResult ProgramTableCellDialogs::AskInsertTable(InsTableModel &model,
                                                        const TableTemplateChoices &choices)
{
    return ShowInsertTableDialog(model, choices);
}

std::optional<std::vector<TTableRow>> ProgramTableCellDialogs::EditTableProperties(
    TablePropsSource source, std::function<bool(const std::vector<TTableRow> &)> saveAsDefault)
{
    return ShowTablePropertiesDialog(std::move(source), std::move(saveAsDefault));
}

std::optional<int32_t> ProgramTableConversionDialogs::ChooseCellSeparator(int32_t preset)
{
    return ShowTableToTextDialog(preset);
}
