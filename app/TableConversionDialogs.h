#pragma once
// The dialogs the conversions between tables and text ask: Convert Table to Text chooses
// the cell separator, Convert Text to Table the columns, separator and rows. Until the
// table dialogs exist the program answers what they would preselect; tests install their
// own answers. Optional: the null object is TableConversionDialogs itself.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <optional>

class TDoc;

struct TTextToTableChoice
{
    int32_t Columns = 1;
    int32_t Separator = 2; // as the separators of code 78
    int32_t Rows = 1;
};

class TableConversionDialogs
{
public:
    virtual ~TableConversionDialogs() = default;
    // The separator the user chose; preset is "TableToText_CellSep". Nothing when
    // cancelled.
    virtual std::optional<int32_t> ChooseCellSeparator(int32_t preset);
    // The counts and separator for the selected text; nothing when cancelled.
    virtual std::optional<TTextToTableChoice> ChooseTextToTable(TDoc &doc);
};

// The dialog's preselection: 2 and 44 stay, a value below 32 means tabs (9), another value
// is the "Other:" character.
int32_t PreselectedCellSeparator(int32_t preset);
// The dialog's guess for the selected paragraphs: the first of tab, comma and hyphen found
// the same non-zero number of times in every one, else paragraph marks.
TTextToTableChoice GuessTextToTable(TDoc &doc);

ServiceSlot<TableConversionDialogs> &TableConversionDialogsSlot();
TableConversionDialogs &GetTableConversionDialogs();

// Command 16160: the separator asked, stored as "TableToText_CellSep", then code 77.
bool RunConvertTableToText(TDoc &doc);
// Insert Table over selected text: the dialog's choice, then code 78.
bool RunConvertTextToTable(TDoc &doc);
