/*
 * Lays a table out as the item count, the ids, one word per text and then the texts, with numbers
 * stored low byte first; ids must be passed in ascending order for binary search to find them.
 */
#pragma once
// Builds packed id/text tables for tests, in the layout the lookup reads.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::string PackTable(const std::vector<std::pair<int32_t, std::string>> &items)
{
    std::string table;
    auto append = [&table](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            table.push_back(static_cast<char>(v >> (8 * i)));
    };
    append(static_cast<uint32_t>(items.size()));
    for (const auto &item : items)
        append(static_cast<uint32_t>(item.first));
    // Texts start after the count and two words per item: 4 + 8 * 3 = 28 for three items.
    size_t offset = 4 + 8 * items.size();
    for (const auto &item : items) {
        // The low ten bits hold the length, so a text may have at most 1023 bytes.
        append(static_cast<uint32_t>(offset << 10 | item.second.size()));
        offset += item.second.size();
    }
    for (const auto &item : items)
        table += item.second;
    return table;
}
