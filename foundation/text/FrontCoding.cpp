/*
 * Packs and unpacks lists of texts in which a leading control character stands for the beginning
 * of the text before. Expansion runs from first to last and compares with the already expanded
 * predecessor, so entries cannot be decoded out of order. The variants differ in the unit that is
 * coded: tab-separated columns, whole lines or comma-separated items.
 */
#include "foundation/text/FrontCoding.h"

#include <algorithm>

namespace {

// Codes 14 to 31 stand for 1 to 18 characters. They lie above tab, line feed and carriage return,
// which therefore stay plain text.
constexpr unsigned kFirstCode = 14;
constexpr unsigned kLastCode = 31;
constexpr unsigned kCodeBias = 13;

// The text with a leading code replaced by the prefix of the previous text it stands
// for (the whole previous text when that is shorter).
template <typename S> S Expand(const S &text, const S &previous)
{
    if (text.empty())
        return text;
    auto code = static_cast<unsigned>(text[0]);
    if (code < kFirstCode || code > kLastCode)
        return text;
    // Code 16 keeps 3 characters: after "abcdef", code 16 followed by "xy" gives "abcxy".
    size_t keep = std::min<size_t>(code - kCodeBias, previous.size());
    return previous.substr(0, keep) + text.substr(1);
}

template <typename S> void ExpandColumns(std::vector<S> &lines)
{
    if (lines.size() < 2)
        return;
    const typename S::value_type tab = '\t';
    S previousFirst;
    S previousSecond;
    for (size_t i = 0; i < lines.size(); ++i) {
        S &line = lines[i];
        size_t at = line.find(tab);
        S first = line.substr(0, at);
        // A line without a tab leaves an empty second column, so a code in the next line's second
        // column then adds nothing.
        S second = at == S::npos ? S() : line.substr(at + 1);
        if (i > 0) {
            first = Expand(first, previousFirst);
            second = Expand(second, previousSecond);
            line = at == S::npos ? first : first + tab + second;
        }
        previousFirst = std::move(first);
        previousSecond = std::move(second);
    }
}

} // namespace

void ExpandFrontCoded(std::vector<AnsiString> &lines)
{
    ExpandColumns(lines);
}

void ExpandFrontCoded(std::vector<WideString> &lines)
{
    ExpandColumns(lines);
}

void ExpandFrontCodedLines(std::vector<AnsiString> &lines)
{
    for (size_t i = 1; i < lines.size(); ++i)
        lines[i] = Expand(lines[i], lines[i - 1]);
}

AnsiString FrontCode(const AnsiString &text, const AnsiString &previous, size_t minPrefix)
{
    const size_t limit = std::min({text.size(), previous.size(), size_t{kLastCode - kCodeBias}});
    size_t shared = 0;
    while (shared < limit && text[shared] == previous[shared])
        ++shared;
    // minPrefix must be at least 1: zero shared characters would give code 13, which Expand takes
    // for plain text.
    if (shared < minPrefix)
        return text;
    return static_cast<char>(kCodeBias + shared) + text.substr(shared);
}

void ExpandFrontCodedItems(std::vector<WideString> &lines)
{
    // Carried over from line to line, so the first item of a line may build on the last item of
    // the line before.
    WideString previous;
    for (WideString &line : lines) {
        WideString expanded;
        size_t start = 0;
        for (;;) {
            size_t comma = line.find(u',', start);
            WideString item = Expand(line.substr(start, comma - start), previous);
            expanded += item;
            previous = std::move(item);
            if (comma == WideString::npos)
                break;
            expanded += u',';
            start = comma + 1;
        }
        line = std::move(expanded);
    }
}
