#pragma once
// ocConvertTableToText and ocConvertTextToTable: table rows turned back into text, and paragraphs
// of text turned into a table, each one undo step ("format table"). Cells are separated by
// paragraph marks, tabs, commas or any other character; for text to table the separator "-" also
// matches the other dashes.
#include "document/TOperationCode.h"

#include <cstdint>

class TDoc;

// Separator codes; any other value is a character code of 32 or more.
enum : int32_t
{
    kSeparateByParagraphs = 2,
    kSeparateByTabs = 9,
    kSeparateByCommas = 44,
};

// Reads its separator from "TableToText_CellSep".
struct TConvertTableToTextRequest
{
    static constexpr TOperationCode kCode = ocConvertTableToText;
};

struct TConvertTextToTableRequest
{
    static constexpr TOperationCode kCode = ocConvertTextToTable;
    int32_t Columns = 0;
    int32_t Separator = 0;
    int32_t Rows = 0;
};

void RegisterTableTextConversions();
// The separator "TableToText_CellSep" holds; a value below 32 other than 2 means tabs.
int32_t CellSeparatorSetting();

// The selected whole rows, else the whole table at the selection start or the caret.
void ConvertTableToText(TDoc &doc, int32_t separator);
// The paragraphs of the selection (the caret's without one) become rows rows of columns
// cells.
void ConvertTextToTable(TDoc &doc, int32_t columns, int32_t separator, int32_t rows);
