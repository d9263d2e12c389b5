#pragma once
// The COMMANDS and COMMANDHINTS tables: the compiled-in "id~text" lists, packed on first
// use into the id/text table layout that GetResourceTextById reads.
#include "foundation/PackedTextTable.h"

#include <string>
#include <string_view>

std::string_view CommandNamesTable();
std::string_view CommandHintsTable();

// Packs entries into the table layout, ids ascending; of repeated ids the first is kept.
// A text longer than a table entry can hold is cut to 1023 bytes.
std::string PackTextTable(const TLocalizedTextTable &entries);
