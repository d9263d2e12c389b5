#pragma once
// Writes the template of new tables ("Default Table.rtf"): a document holding one table
// made of the given rows, each cell an empty paragraph. Every row gets as many cells as
// the widest row; a shorter row repeats its last cell's record, each copy as wide as the
// narrowest cell. The file is replaced only by its complete new version, so a failed write
// keeps the old template.
#include "document/tables/TTableRow.h"
#include "files/FileResult.h"

#include <vector>

[[nodiscard]] FileResult WriteTableTemplate(const WideString &path,
                                            const std::vector<TTableRow> &rows);
