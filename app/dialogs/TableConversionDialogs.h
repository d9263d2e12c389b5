#pragma once
// The question Convert Table to Text asks: the cell separator. The program installs the
// real dialog (ProgramTableDialogs); the null object answers what the dialog would
// preselect, and tests install their own answers. Optional: the null object is
// TableConversionDialogs itself.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <optional>

class TDoc;

class TableConversionDialogs
{
public:
    virtual ~TableConversionDialogs() = default;
    // The separator the user chose; preset is "TableToText_CellSep". Nothing when
    // cancelled.
    virtual std::optional<int32_t> ChooseCellSeparator(int32_t preset);
};

// The dialog's preselection: 2 and 44 stay, a value below 32 means tabs (9), another value
// is the "Other:" character.
int32_t PreselectedCellSeparator(int32_t preset);

ServiceSlot<TableConversionDialogs> &TableConversionDialogsSlot();
TableConversionDialogs &GetTableConversionDialogs();

// Command 16160: the separator asked, stored as "TableToText_CellSep", then ocConvertTableToText.
bool RunConvertTableToText(TDoc &doc);
