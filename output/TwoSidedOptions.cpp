/*
 * Stores the options of the printers in one flat vector, names at even positions and their digits
 * right after. The setting's text is split into that vector and joined from it again. Lookup and
 * storing step by two, so a change to the lines has to add or remove whole pairs.
 */
#include "output/TwoSidedOptions.h"

#include <algorithm>

namespace {

constexpr std::string_view kLineSeparator = "||";
constexpr size_t kDigitCount = 3;

// The index must lie inside the text, which the caller's length check ensures; a character that is
// no digit counts as 0.
uint8_t DigitAt(const AnsiString &digits, size_t index)
{
    const char c = digits[index];
    return c >= '0' && c <= '9' ? uint8_t(c - '0') : 0;
}

} // namespace

TTwoSidedOptions ParseTwoSidedOptions(const AnsiString &digits)
{
    if (digits.size() < kDigitCount)
        return {};
    return {DigitAt(digits, 0), DigitAt(digits, 1), DigitAt(digits, 2)};
}

AnsiString FormatTwoSidedOptions(const TTwoSidedOptions &options)
{
    return std::to_string(options.Duplex) + std::to_string(options.Binding) +
           std::to_string(options.Feed);
}

// "A||100" gives the lines A and 100; a separator at the very end adds no empty line.
TwoSidedOptionsList TwoSidedOptionsList::FromSetting(const AnsiString &text)
{
    TwoSidedOptionsList list;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(kLineSeparator, start);
        if (end == AnsiString::npos)
            end = text.size();
        list.lines_.push_back(text.substr(start, end - start));
        start = end + kLineSeparator.size();
    }
    return list;
}

AnsiString TwoSidedOptionsList::ToSetting() const
{
    AnsiString text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += kLineSeparator;
        text += lines_[i];
    }
    return text;
}

std::optional<TTwoSidedOptions> TwoSidedOptionsList::Find(const AnsiString &printer) const
{
    for (size_t i = 0; i < lines_.size(); i += 2)
        if (lines_[i] == printer)
            return ParseTwoSidedOptions(i + 1 < lines_.size() ? lines_[i + 1] : AnsiString());
    return std::nullopt;
}

void TwoSidedOptionsList::Store(const AnsiString &printer, const TTwoSidedOptions &options)
{
    for (size_t i = 0; i < lines_.size(); i += 2)
        if (lines_[i] == printer) {
            // The limit keeps the erase inside the vector when the name is the last line.
            lines_.erase(lines_.begin() + i, lines_.begin() + std::min(i + 2, lines_.size()));
            break;
        }
    lines_.insert(lines_.begin(), {printer, FormatTwoSidedOptions(options)});
}
