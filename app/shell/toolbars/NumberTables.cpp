/*
 * Turns text tables into vectors of numbers, one per record line, skipping empty lines and comment
 * lines.
 */
#include "app/shell/toolbars/NumberTables.h"

#include <algorithm>
#include <charconv>

std::vector<std::vector<int32_t>> ParseNumberLines(std::string_view text)
{
    std::vector<std::vector<int32_t>> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == ';')
            continue;
        std::vector<int32_t> &numbers = lines.emplace_back();
        for (const char *p = line.data(), *last = line.data() + line.size(); p < last;) {
            int32_t value = 0;
            const auto [next, error] = std::from_chars(p, last, value);
            if (error == std::errc())
                numbers.push_back(value);
            // One character is skipped whatever it is, also after a failed read, so the loop moves
            // on. In "5~~7" the second "~" yields no number, and the result is 5 and 7.
            p = next + 1; // past the separator
        }
    }
    return lines;
}

std::vector<int32_t> ParseTableNumbers(std::string_view text)
{
    std::vector<int32_t> all;
    for (const std::vector<int32_t> &line : ParseNumberLines(text))
        all.insert(all.end(), line.begin(), line.end());
    return all;
}
