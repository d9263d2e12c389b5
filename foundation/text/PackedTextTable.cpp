/*
 * Reads and writes packed tables of id and text, and lets texts from a language pack replace the
 * packed ones. A table holds a 32-bit count, the ids in ascending order, one 32-bit entry per id
 * and then the text bytes, with its integers stored low byte first. Lookups ask the replacements
 * first and go to the packed table when there is none. The replacements are loaded on first use
 * and kept in a shared cache until they are freed.
 */
#include "foundation/text/PackedTextTable.h"

#include "foundation/languages/LanguagePack.h"
#include "foundation/text/DecimalText.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace {

// An entry keeps the length in its low 10 bits and the offset from the start of the table in the
// upper 22. A text is therefore at most 1023 bytes long and has to start below 4194304.
constexpr uint32_t kLengthBits = 10;
constexpr uint32_t kLengthMask = (1u << kLengthBits) - 1;
// The position in this list is the packTableIndex that callers pass, so the order must stay as it
// is.
constexpr const char *kMemberNames[] = {"Commands", "CommandHints", "Events"};

// Does no bounds check; the caller must know that four bytes are there.
uint32_t ReadUInt32(std::string_view table, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(table[at + i]);
    return v;
}

std::string_view Trim(std::string_view s)
{
    // Without the cast, UTF-8 bytes from 0x80 up could compare as negative and be trimmed as
    // blanks.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// An id may carry a '+' sign.
std::optional<int32_t> ParseInteger(std::string_view s)
{
    if (s.starts_with('+'))
        s.remove_prefix(1);
    return ReadSignedDecimal(s);
}

// The lines are views into text. A line break at the very end adds no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        text.remove_prefix(next);
    }
    return lines;
}

// The entry count, 0 when the table is too short to hold the ids and entries it counts.
int32_t EntryCount(std::string_view table)
{
    if (table.size() < 4)
        return 0;
    auto count = static_cast<int32_t>(ReadUInt32(table, 0));
    // The 64-bit product cannot wrap round, and passing this test is what lets the ids and entries
    // below be read without further checks.
    if (count <= 0 || static_cast<uint64_t>(count) * 8 + 4 > table.size())
        return 0;
    return count;
}

int32_t IdAt(std::string_view table, int32_t i)
{
    return static_cast<int32_t>(ReadUInt32(table, 4 + 4 * static_cast<size_t>(i)));
}

std::string_view TextAt(std::string_view table, int32_t count, int32_t i)
{
    uint32_t entry = ReadUInt32(table, 4 + 4 * static_cast<size_t>(count + i));
    size_t offset = entry >> kLengthBits;
    size_t length = entry & kLengthMask;
    // Entries are checked one by one, so a bad one gives an empty text and leaves the others
    // readable.
    if (offset + length > table.size())
        return {};
    return table.substr(offset, length);
}

// The first replacement of an id, or nullptr.
const AnsiString *FindReplacement(const TLocalizedTextTable &replacements, int32_t id)
{
    // A linear search, since replacements keep the order of their file. The position found is used
    // for texts too, so both lists must stay equally long.
    auto it = std::find(replacements.ids.begin(), replacements.ids.end(), id);
    return it == replacements.ids.end() ? nullptr
                                        : &replacements.texts[it - replacements.ids.begin()];
}

// An unset element means not loaded yet, as opposed to loaded and empty.
std::array<std::optional<TLocalizedTextTable>, std::size(kMemberNames)> &LocalizedTables()
{
    static std::array<std::optional<TLocalizedTextTable>, std::size(kMemberNames)> tables;
    return tables;
}

constexpr size_t kMaxTextLength = kLengthMask;

void AppendUInt32(std::string &table, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        table.push_back(static_cast<char>(v >> (8 * i)));
}

// Entry order by id; the first of equal ids comes first.
std::vector<size_t> SortedUniqueOrder(const TLocalizedTextTable &entries)
{
    std::vector<size_t> order(entries.ids.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stability keeps equal ids in their given order, so that unique then retains the first, the
    // same one FindReplacement would return.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries.ids[a] < entries.ids[b]; });
    auto sameId = [&](size_t a, size_t b) { return entries.ids[a] == entries.ids[b]; };
    order.erase(std::unique(order.begin(), order.end(), sameId), order.end());
    return order;
}

} // namespace

std::string_view LookUpPackedText(std::string_view table, int32_t id)
{
    int32_t count = EntryCount(table);
    int32_t lo = 0;
    int32_t hi = count - 1;
    // Relies on ids ascending as signed numbers. An empty or unreadable table has count 0, so hi
    // is -1 and the loop is skipped.
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        int32_t midId = IdAt(table, mid);
        if (midId == id)
            return TextAt(table, count, mid);
        if (midId < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return {};
}

TLocalizedTextTable ParseLocalizedTextTable(std::string_view file)
{
    if (file.starts_with("\xEF\xBB\xBF"))
        file.remove_prefix(3);
    TLocalizedTextTable table;
    for (std::string_view line : SplitLines(file)) {
        // The comment is cut off before the "~" is looked for, so a text cannot contain a
        // semicolon: "+12 ~ Cut ; note" gives 12 and "Cut".
        line = line.substr(0, line.find(';'));
        size_t tilde = line.find('~');
        if (tilde == std::string_view::npos)
            continue;
        std::optional<int32_t> id = ParseInteger(Trim(line.substr(0, tilde)));
        std::string_view text = Trim(line.substr(tilde + 1));
        // One bad id or empty text discards the whole table, not just its line; lines without "~"
        // are merely skipped.
        if (!id || text.empty())
            return {};
        table.ids.push_back(*id);
        table.texts.emplace_back(text);
    }
    return table;
}

const TLocalizedTextTable &GetLocalizedTextTable(uint8_t packTableIndex)
{
    static const TLocalizedTextTable none;
    if (packTableIndex >= std::size(kMemberNames))
        return none;
    std::optional<TLocalizedTextTable> &table = LocalizedTables()[packTableIndex];
    if (!table) {
        AnsiString member = AnsiString(kMemberNames[packTableIndex]) + ".txt";
        std::optional<AnsiString> text = ReadLanguagePackFile(member);
        // A file that could not be read is cached as an empty table, so it is not tried again
        // until the tables are freed.
        table = text ? ParseLocalizedTextTable(*text) : TLocalizedTextTable();
    }
    return *table;
}

// Ends the life of the tables, so references obtained from GetLocalizedTextTable must not be used
// afterwards. The next request loads the file again.
void FreeLocalizedTextTables()
{
    for (auto &table : LocalizedTables())
        table.reset();
}

AnsiString GetResourceTextById(std::string_view table, int32_t id, uint8_t packTableIndex)
{
    // A replacement is returned even when the packed table lacks the id.
    if (const AnsiString *text = FindReplacement(GetLocalizedTextTable(packTableIndex), id))
        return *text;
    return AnsiString(LookUpPackedText(table, id));
}

void FillListFromTextTable(std::string_view table,
                           std::vector<std::pair<AnsiString, int32_t>> &list,
                           uint8_t packTableIndex)
{
    list.clear();
    const TLocalizedTextTable &replacements = GetLocalizedTextTable(packTableIndex);
    int32_t count = EntryCount(table);
    // Walks the packed ids only, so a replacement for an id that is not among them does not appear
    // in the list.
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = IdAt(table, i);
        const AnsiString *text = FindReplacement(replacements, id);
        list.emplace_back(text ? *text : AnsiString(TextAt(table, count, i)), id);
    }
}

std::string PackTextTable(const TLocalizedTextTable &entries)
{
    std::vector<size_t> order = SortedUniqueOrder(entries);
    std::string table;
    AppendUInt32(table, static_cast<uint32_t>(order.size()));
    for (size_t i : order)
        AppendUInt32(table, static_cast<uint32_t>(entries.ids[i]));
    // Texts begin after the count, ids and entries: with two entries at 4 + 16 = 20. A first text
    // "Cut" is then entered as 20 * 1024 + 3 = 20483, and the second starts at 23.
    size_t offset = 4 + 8 * order.size();
    std::string texts;
    for (size_t i : order) {
        std::string_view text = entries.texts[i];
        // Longer texts are cut, because a larger length would spill into the offset bits.
        text = text.substr(0, kMaxTextLength);
        AppendUInt32(table, static_cast<uint32_t>(offset << kLengthBits | text.size()));
        offset += text.size();
        texts += text;
    }
    return table + texts;
}
