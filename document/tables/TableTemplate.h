#pragma once
// The look new tables take from the user's table template ("Default Table.rtf" in the user
// data folder): the rows of its first table, each cell with the character and paragraph
// format of its first paragraph. The files layer reads the template with the RTF reader
// and installs the source. Optional: the null object is TableTemplateSource itself, which
// finds no template, so new tables take the built-in defaults.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/tables/TTableRow.h"
#include "platform/ServiceSlot.h"

#include <vector>

struct TTemplateRow
{
    TTableRow Row;
    // One entry per cell of Row.
    std::vector<TCharAttrs> CellChars;
    std::vector<TParAttrs> CellPars;
};

class TableTemplateSource
{
public:
    virtual ~TableTemplateSource() = default;

    // Empty when there is no template, it cannot be read or it holds no table.
    virtual std::vector<TTemplateRow> LoadTableTemplateRows() { return {}; }
};

ServiceSlot<TableTemplateSource> &TableTemplateSourceSlot();
std::vector<TTemplateRow> LoadTableTemplateRows();
