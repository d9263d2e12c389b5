/*
 * Parses the compiled-in category table into one list of ids per category and answers lookups from
 * it. The table is built on the first valid request and then kept unchanged, so the spans handed
 * out stay valid while the program runs. Filling a command list goes through the same lookup and
 * skips ids already there.
 */
#include "docwindow/hotkeys/CommandCategories.h"

#include "embedded/CommandCategories.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

using CategoryTable = std::array<std::vector<int32_t>, kCommandCategoryCount>;

// One line: the category, "~", then ids separated by commas.
void ReadCategoryLine(std::string_view line, CategoryTable &table)
{
    const char *p = line.data();
    const char *end = p + line.size();
    int32_t category = 0;
    auto [q, ec] = std::from_chars(p, end, category);
    if (ec != std::errc() || q == end || *q != '~' || category < 0 ||
        category >= kCommandCategoryCount)
        return;
    // For "3~10,25" p starts at the 1, from_chars stops at the comma, and ++p moves on to the 2.
    // An id that cannot be read ends the line, but the ids before it stay.
    for (p = q + 1; p < end; ++p) {
        int32_t id = 0;
        auto [next, idError] = std::from_chars(p, end, id);
        if (idError != std::errc())
            return;
        table[category].push_back(id);
        p = next;
    }
}

const CategoryTable &Categories()
{
    static const CategoryTable table = [] {
        CategoryTable result;
        std::string_view text = embedded::CommandCategories();
        while (!text.empty()) {
            // Without a closing newline find gives npos, and the minimum turns that into the rest
            // of the text.
            const size_t eol = std::min(text.find('\n'), text.size());
            if (text[0] != ';')
                ReadCategoryLine(text.substr(0, eol), result);
            text.remove_prefix(std::min(eol + 1, text.size()));
        }
        return result;
    }();
    return table;
}

} // namespace

std::span<const int32_t> CategoryCommands(int32_t category)
{
    if (category < 0 || category >= kCommandCategoryCount)
        return {};
    return Categories()[category];
}

void AddCategoryCommands(std::vector<TCommandItem> &list, uint32_t categories,
                         const std::function<AnsiString(int32_t)> &nameOf)
{
    for (int32_t category = 0; category < kCommandCategoryCount; ++category) {
        if ((categories & (1u << category)) == 0)
            continue;
        for (int32_t id : CategoryCommands(category)) {
            // The test covers what the caller's list already held as well as earlier categories,
            // so an id in two categories appears once, at its first place.
            const bool held = std::any_of(list.begin(), list.end(),
                                          [id](const TCommandItem &item) { return item.Id == id; });
            if (!held)
                list.push_back({nameOf(id), id});
        }
    }
}
