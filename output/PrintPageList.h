#pragma once
// Which pages a print run prints, in output order: the ranges the print dialog accepts
// (pairs of zero-based page indices) turned into a list of page indices by the odd/even
// filter and the reverse order. Duplicates from overlapping ranges stay.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct PageIndexRange
{
    int32_t First = 0;
    int32_t Last = 0;
    bool operator==(const PageIndexRange &) const = default;
};

enum TPrintFilter : uint8_t
{
    pfAllPages = 0,
    pfOddPages = 1,  // page numbers 1, 3, 5...
    pfEvenPages = 2, // page numbers 2, 4, 6...
};

// The "Pages:" text: numbers and ranges "a-b" separated by commas or semicolons, spaces
// ignored. Nothing when any item is not a page from 1 to pageCount or runs backwards.
std::optional<std::vector<PageIndexRange>> ParsePageRanges(std::u16string_view text,
                                                           int32_t pageCount);

std::vector<int32_t> BuildPrintPageList(const std::vector<PageIndexRange> &ranges, uint8_t filter,
                                        bool reverse);
