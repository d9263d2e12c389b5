/*
 * The returned views point into function-local static strings, built once by parsing and then
 * packing, so callers may keep them until exit.
 */
#include "app/core/CommandTexts.h"

#include "embedded/CommandHints.h"
#include "embedded/Commands.h"

std::string_view CommandNamesTable()
{
    static const std::string table = PackTextTable(ParseLocalizedTextTable(embedded::Commands()));
    return table;
}

std::string_view CommandHintsTable()
{
    static const std::string table =
        PackTextTable(ParseLocalizedTextTable(embedded::CommandHints()));
    return table;
}
