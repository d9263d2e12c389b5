#pragma once
// Packed id/text tables: compiled-in resources that map numeric ids to short texts
// without terminators, read in place by binary search. Layout, little-endian: a signed
// 32-bit count N; N signed 32-bit ids, strictly ascending; N unsigned 32-bit entries, the
// text's offset from the start of the table in bits 10-31 and its length in bits 0-9;
// then the texts.
//
// A language pack may replace texts of the tables "Commands", "CommandHints" and
// "Events" by id, through members of lines "id ~ text" (";" starts a comment).
#include "platform/StringTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Pack table indexes of the replaceable tables; ptNone for a table without replacement.
enum TPackTableIndex : uint8_t
{
    ptCommands = 0,
    ptCommandHints = 1,
    ptEvents = 2,
    ptNone = 255,
};

struct TLocalizedTextTable
{
    std::vector<int32_t> ids;
    std::vector<AnsiString> texts; // parallel to ids, in file order
};

// The table's own text of an id, a view into the table; empty when the id is absent or
// the table is damaged.
std::string_view LookUpPackedText(std::string_view table, int32_t id);

// Reads a replacement member's text. One line with an id that is not an integer or with
// an empty text voids the whole table: an empty table is returned.
TLocalizedTextTable ParseLocalizedTextTable(std::string_view file);

// The replacement table of a pack table index, read from the language pack on first use
// and kept until the pack is unloaded; empty without a pack or member.
const TLocalizedTextTable &GetLocalizedTextTable(uint8_t packTableIndex);
// Forgets the replacement tables read so far; the language pack's unloading calls it.
void FreeLocalizedTextTables();

// The text of an id: the language pack's replacement when the pack table index names one
// that has the id, else the table's own text; empty when the id is absent.
AnsiString GetResourceTextById(std::string_view table, int32_t id, uint8_t packTableIndex);

// Every entry of the table in table order as (text, id), replacements applied.
void FillListFromTextTable(std::string_view table,
                           std::vector<std::pair<AnsiString, int32_t>> &list,
                           uint8_t packTableIndex);

// Packs entries into the table layout, ids ascending; of repeated ids the first is kept.
// A text longer than a table entry can hold is cut to 1023 bytes.
std::string PackTextTable(const TLocalizedTextTable &entries);
