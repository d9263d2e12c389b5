#pragma once
// The COMMANDS and COMMANDHINTS tables: the compiled-in "id~text" lists, packed on first
// use into the id/text table layout that GetResourceTextById reads.
#include "foundation/text/PackedTextTable.h"

#include <string_view>

std::string_view CommandNamesTable();
std::string_view CommandHintsTable();
