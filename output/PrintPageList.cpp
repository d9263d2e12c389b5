/*
 * Turns the text of the pages box into zero-based inclusive ranges, and ranges into the final list
 * of page indices. ParsePageRanges normalises the text, cuts it at commas and gives up at the
 * first bad item; BuildPrintPageList then expands the ranges, filters and, if asked, reverses.
 */
#include "output/PrintPageList.h"

#include <algorithm>
#include <string>

namespace {

// The dialog reads at most this many characters of the box.
constexpr size_t kMaxRangesText = 1024;

// A part that is not a whole number counts as 0, which no range accepts.
int32_t PageNumberOf(std::u16string_view part)
{
    constexpr int32_t kTooLarge = 1000000000;
    if (part.empty())
        return 0;
    // The limit is checked after each digit, so a long run of digits stops well before the 64-bit
    // value could overflow.
    int64_t value = 0;
    for (char16_t c : part) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        if (value > kTooLarge)
            return 0;
    }
    return int32_t(value);
}

std::optional<PageIndexRange> ParseRangeItem(std::u16string_view item, int32_t pageCount)
{
    // Only the first dash splits the item. In "1-2-3" the second part is "2-3", which counts as 0
    // and fails the range check, as does the missing end in "5-".
    const size_t dash = item.find(u'-');
    const int32_t first = PageNumberOf(item.substr(0, dash));
    const int32_t last =
        dash == std::u16string_view::npos ? first : PageNumberOf(item.substr(dash + 1));
    if (first < 1 || last < first || last > pageCount)
        return std::nullopt;
    return PageIndexRange{first - 1, last - 1};
}

bool PassesFilter(int32_t index, uint8_t filter)
{
    // The index is zero-based, so index 0 is page 1 and odd pages have even indices.
    if (filter == pfOddPages)
        return index % 2 == 0;
    if (filter == pfEvenPages)
        return index % 2 == 1;
    return true;
}

} // namespace

std::optional<std::vector<PageIndexRange>> ParsePageRanges(std::u16string_view text,
                                                           int32_t pageCount)
{
    std::u16string compact;
    for (char16_t c : text.substr(0, kMaxRangesText))
        if (c != u' ')
            compact.push_back(c == u';' ? u',' : c);
    std::vector<PageIndexRange> ranges;
    size_t start = 0;
    // A separator at the very end closes the last item rather than opening an empty one.
    while (start < compact.size() || ranges.empty()) {
        const size_t comma = std::min(compact.find(u',', start), compact.size());
        const auto range =
            ParseRangeItem(std::u16string_view(compact).substr(start, comma - start), pageCount);
        if (!range)
            return std::nullopt;
        ranges.push_back(*range);
        start = comma + 1;
    }
    return ranges;
}

std::vector<int32_t> BuildPrintPageList(const std::vector<PageIndexRange> &ranges, uint8_t filter,
                                        bool reverse)
{
    std::vector<int32_t> pages;
    for (const PageIndexRange &range : ranges)
        for (int32_t index = range.First; index <= range.Last; ++index)
            if (PassesFilter(index, filter))
                pages.push_back(index);
    // Reverses the whole filtered list, not each range: pages 1-3 and 2-4 with the even filter
    // give indices 1 1 3, reversed 3 1 1.
    if (reverse)
        std::reverse(pages.begin(), pages.end());
    return pages;
}
