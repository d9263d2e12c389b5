#pragma once
// The user's table template read with the real readers: "Default Table.rtf" in the user
// data folder, its first table's rows with the formats of each cell's first paragraph.
#include "document/tables/TableTemplate.h"
#include "platform/StringTypes.h"

class TDoc;

// The rows of the first table of a loaded document; empty without a table.
std::vector<TTemplateRow> TemplateRowsOf(TDoc &doc);

class FileTableTemplate : public TableTemplateSource
{
public:
    std::vector<TTemplateRow> LoadTableTemplateRows() override;
};

// Reads path; empty when it is missing, damaged or holds no table.
std::vector<TTemplateRow> ReadTableTemplate(const WideString &path);
