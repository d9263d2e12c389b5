/*
 * Turns the raw bytes of a pattern file into lines of wide text. The encoding is settled in a
 * fixed order: a byte order mark, then a character set named on the first line, then UTF-8.
 * Whichever applies, the decoded text goes through the same line splitter.
 */
#include "proofing/hyphenation/HyphPatternFile.h"

#include "platform/CodePage.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Character-set names are short; a longer first line is a pattern.
constexpr size_t kMaxCharsetName = 40;

std::string_view FirstLine(std::string_view bytes)
{
    std::string_view line = bytes.substr(0, std::min(bytes.find_first_of("\r\n"), bytes.size()));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

std::string_view AfterFirstLine(std::string_view bytes)
{
    const size_t end = std::min(bytes.find('\n'), bytes.size());
    // Searching for the line feed also skips a carriage return before it. Without a line feed,
    // npos is cut to the size and the result is empty.
    return bytes.substr(std::min(end + 1, bytes.size()));
}

// The text decoded by the character set the first line names; nothing when it names
// none iconv knows.
std::optional<WideString> DecodeByCharsetLine(std::string_view bytes)
{
    const std::string_view name = FirstLine(bytes);
    if (name.empty() || name.size() > kMaxCharsetName)
        return std::nullopt;
    const auto isNameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
    };
    // This keeps pattern lines from being tried as names: "LEFTHYPHENMIN 2" fails on its blank and
    // ".ab1" on its dot, while "ISO8859-2" passes.
    if (!std::all_of(name.begin(), name.end(), isNameChar))
        return std::nullopt;
    return platform::CharsetToWide(std::string(name), AfterFirstLine(bytes));
}

std::vector<WideString> SplitLines(std::u16string_view text)
{
    std::vector<WideString> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
        lines.emplace_back(text.substr(0, end));
        size_t next = end;
        // CR LF is skipped as one break, and a lone CR or LF as one too. Blank lines are kept as
        // empty strings, but a break at the very end adds no extra line.
        if (next < text.size() && text[next] == u'\r')
            ++next;
        if (next < text.size() && text[next] == u'\n')
            ++next;
        text.remove_prefix(next);
    }
    return lines;
}

} // namespace

std::vector<WideString> DecodePatternFile(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        return SplitLines(platform::Utf8ToWide(bytes.substr(kUtf8Bom.size())));
    if (std::optional<WideString> text = DecodeByCharsetLine(bytes))
        return SplitLines(*text);
    return SplitLines(platform::Utf8ToWide(bytes));
}
