/*
 * Packs ids and texts into one byte string: a count, the ids in ascending order, one word per text
 * with its offset and length, then the texts end to end. The two command tables are built this way
 * once and handed out as views.
 */
#include "app/CommandTexts.h"

#include "embedded/CommandHints.h"
#include "embedded/Commands.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The low 10 bits of a packed word hold the length, which leaves 22 bits for the offset.
constexpr size_t kLengthBits = 10;
constexpr size_t kMaxTextLength = (size_t{1} << kLengthBits) - 1;

void AppendUInt32(std::string &table, uint32_t v)
{
    // Low byte first on any machine: 0x0102 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        table.push_back(static_cast<char>(v >> (8 * i)));
}

// Entry order by id; the first of equal ids comes first.
std::vector<size_t> SortedUniqueOrder(const TLocalizedTextTable &entries)
{
    std::vector<size_t> order(entries.ids.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries.ids[a] < entries.ids[b]; });
    auto sameId = [&](size_t a, size_t b) { return entries.ids[a] == entries.ids[b]; };
    order.erase(std::unique(order.begin(), order.end(), sameId), order.end());
    return order;
}

} // namespace

std::string PackTextTable(const TLocalizedTextTable &entries)
{
    std::vector<size_t> order = SortedUniqueOrder(entries);
    std::string table;
    AppendUInt32(table, static_cast<uint32_t>(order.size()));
    for (size_t i : order)
        AppendUInt32(table, static_cast<uint32_t>(entries.ids[i]));
    // Offsets count from the start of the table: 4 bytes for the count, then 4 for the id and 4
    // for the packed word of each entry. With two entries the first text starts at 20, and a
    // length of 5 packs as 20 * 1024 + 5 = 20485.
    size_t offset = 4 + 8 * order.size();
    std::string texts;
    for (size_t i : order) {
        std::string_view text = entries.texts[i];
        text = text.substr(0, kMaxTextLength);
        AppendUInt32(table, static_cast<uint32_t>(offset << kLengthBits | text.size()));
        offset += text.size();
        texts += text;
    }
    return table + texts;
}

std::string_view CommandNamesTable()
{
    // Static, so the returned view stays valid after the call.
    static const std::string table = PackTextTable(ParseLocalizedTextTable(embedded::Commands()));
    return table;
}

std::string_view CommandHintsTable()
{
    static const std::string table =
        PackTextTable(ParseLocalizedTextTable(embedded::CommandHints()));
    return table;
}
