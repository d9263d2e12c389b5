/*
 * Reads a thesaurus file into one UTF-8 text and a sorted index of its headwords. Parse settles
 * the encoding, lets ParseEntries record where each headword's lines lie, and then sorts the
 * index, on which IndexOf relies for its binary search. Meanings cuts the lines out of the stored
 * text when asked, so the recorded offsets hold just as long as that text is unchanged.
 */
#include "proofing/thesaurus/TThesData.h"

#include "platform/CodePage.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf8Name = "UTF-8";
constexpr std::string_view kLineBreaks = "\r\n";
// Encoding names are short; a longer first line is no encoding line.
constexpr size_t kMaxEncodingName = 40;

// When no break follows, find_first_of gives npos, and min turns that into the end of the text.
size_t LineEnd(std::string_view text, size_t from)
{
    return std::min(text.find_first_of(kLineBreaks, from), text.size());
}

size_t SkipLineBreaks(std::string_view text, size_t from)
{
    return std::min(text.find_first_not_of(kLineBreaks, from), text.size());
}

// The file's text as UTF-8 without its byte order mark or encoding line.
std::optional<std::string> Utf8Text(std::string_view file)
{
    if (file.starts_with(kUtf8Bom))
        return std::string(file.substr(kUtf8Bom.size()));
    const std::string_view name = file.substr(0, LineEnd(file, 0));
    // Without a byte order mark the first line must name the encoding; failing that, Parse marks
    // the data damaged.
    if (name.empty() || name.size() > kMaxEncodingName)
        return std::nullopt;
    const std::string_view rest = file.substr(SkipLineBreaks(file, name.size()));
    if (name == kUtf8Name)
        return std::string(rest);
    const std::optional<WideString> decoded = platform::CharsetToWide(std::string(name), rest);
    if (!decoded)
        return std::nullopt;
    return platform::WideToUtf8(*decoded);
}

bool PositiveCount(std::string_view text, int32_t &count)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole field must be a number above zero: "3 " fails because a character is left over,
    // and a value too large for int32_t gives an error.
    return error == std::errc() && end == text.data() + text.size() && count > 0;
}

} // namespace

TThesData TThesData::Parse(std::string_view file)
{
    TThesData data;
    constexpr size_t kShortestChecked = 2;
    // So short a file counts as empty, not as damaged.
    if (file.size() <= kShortestChecked)
        return data;
    std::optional<std::string> text = Utf8Text(file);
    if (!text) {
        data.damaged_ = true;
        return data;
    }
    data.text_ = std::move(*text);
    data.ParseEntries();
    // Headwords that differ just in case keep their file order, and IndexOf finds the first of
    // them.
    std::stable_sort(data.headwords_.begin(), data.headwords_.end(),
                     [](const Headword &a, const Headword &b) {
                         return platform::CompareIgnoreCase(a.Word, b.Word) < 0;
                     });
    return data;
}

void TThesData::ParseEntries()
{
    const std::string_view text = text_;
    size_t at = SkipLineBreaks(text, 0);
    while (at < text.size()) {
        const size_t headerEnd = LineEnd(text, at);
        const size_t bar = text.find('|', at);
        int32_t count = 0;
        // A missing bar gives npos, which also lies past the header's end. Entries read before the
        // bad header are kept.
        if (bar >= headerEnd || bar == at ||
            !PositiveCount(text.substr(bar + 1, headerEnd - bar - 1), count)) {
            damaged_ = true;
            return;
        }
        const size_t block = SkipLineBreaks(text, headerEnd);
        size_t end = block;
        size_t next = block;
        for (int32_t line = 0; line < count; ++line) {
            if (next >= text.size()) {
                damaged_ = true;
                return;
            }
            end = LineEnd(text, next);
            // Blank lines are skipped here and do not use up the count.
            next = SkipLineBreaks(text, end);
        }
        // For "big|2", "large" and "huge" with single line breaks, the block starts at 6 and is 10
        // bytes long, without the last break.
        headwords_.push_back({platform::Utf8ToWide(text.substr(at, bar - at)), uint32_t(block),
                              uint32_t(end - block)});
        at = next;
    }
}

int32_t TThesData::IndexOf(std::u16string_view word) const
{
    // The comparison must match the sort in Parse, or the search would miss words.
    auto found = std::lower_bound(headwords_.begin(), headwords_.end(), word,
                                  [](const Headword &entry, std::u16string_view w) {
                                      return platform::CompareIgnoreCase(entry.Word, w) < 0;
                                  });
    if (found == headwords_.end() || !platform::EqualIgnoreCase(found->Word, word))
        return -1;
    return int32_t(found - headwords_.begin());
}

std::vector<WideString> TThesData::Meanings(size_t index) const
{
    std::vector<WideString> lines;
    // An index out of range throws, and so does IndexOf's -1 once converted to size_t.
    const Headword &entry = headwords_.at(index);
    std::string_view block = std::string_view(text_).substr(entry.Block, entry.Length);
    size_t at = 0;
    while (at < block.size()) {
        const size_t end = LineEnd(block, at);
        lines.push_back(platform::Utf8ToWide(block.substr(at, end - at)));
        at = SkipLineBreaks(block, end);
    }
    return lines;
}
