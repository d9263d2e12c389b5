/*
 * Wraps HTML in a CF_HTML header and reads such a header back. BuildCfHtml finds the fragment
 * inside the bare HTML and shifts the offsets by the fixed header length. ParseCfHtml accepts a
 * block only if its four offsets are present, ordered and inside the block, and HtmlOfCfHtml
 * relies on that check when it cuts the HTML out. Offsets count bytes, not characters.
 */
#include "platform/CfHtml.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The result counts from the start of the HTML, not of the block. A marker at 12 is 20 bytes long,
// so with a line end behind it the fragment starts at 12 + 20 + 2 = 34.
int64_t FragmentStart(std::string_view html)
{
    const size_t marker = html.find(kStartFragmentMarker);
    if (marker == std::string_view::npos)
        return 0;
    size_t start = marker + kStartFragmentMarker.size();
    if (html.substr(start, kLineEnd.size()) == kLineEnd)
        start += kLineEnd.size();
    return static_cast<int64_t>(start);
}

int64_t FragmentEnd(std::string_view html)
{
    // The last end marker counts, so an earlier copy of the marker in the text does not cut the
    // fragment short.
    const size_t marker = html.rfind(kEndFragmentMarker);
    if (marker == std::string_view::npos)
        return static_cast<int64_t>(html.size());
    size_t end = marker;
    if (end >= kLineEnd.size() && html.substr(end - kLineEnd.size(), kLineEnd.size()) == kLineEnd)
        end -= kLineEnd.size();
    return static_cast<int64_t>(end);
}

std::optional<int64_t> NumberAfter(std::string_view header, std::string_view key)
{
    const size_t at = header.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char *first = header.data() + at + key.size();
    const char *last = header.data() + header.size();
    int64_t value = 0;
    // Leading zeros are read as decimal, so "0000000105" gives 105, and reading stops at the line
    // end. No digits or a number too large is an error; a minus sign is parsed, then refused by
    // the check for negatives.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end == first || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

AnsiString BuildCfHtml(std::string_view html)
{
    const int64_t h = kCfHtmlHeaderLength;
    const int64_t size = static_cast<int64_t>(html.size());
    const int64_t start = FragmentStart(html);
    // With a single line end between the markers, the start lies after it and the end before it, 2
    // bytes too early. The maximum turns that, or markers in reverse order, into an empty
    // fragment.
    const int64_t end = std::max(start, FragmentEnd(html));
    char header[kCfHtmlHeaderLength + 1];
    // Ten padded digits per number keep the header at 105 bytes whatever the values, so its length
    // can be used before it is written. For "abc" without markers the offsets are 105, 108, 105
    // and 108.
    std::snprintf(header, sizeof header,
                  "Version:0.9\r\nStartHTML:%.10lld\r\nEndHTML:%.10lld\r\nStartFragment:%.10lld"
                  "\r\nEndFragment:%.10lld\r\n",
                  static_cast<long long>(h), static_cast<long long>(h + size),
                  static_cast<long long>(h + start), static_cast<long long>(h + end));
    AnsiString block(header, kCfHtmlHeaderLength);
    block.append(html);
    return block;
}

std::optional<CfHtmlOffsets> ParseCfHtml(std::string_view block)
{
    if (block.substr(0, 8) != "Version:")
        return std::nullopt;
    // The numbers stand in the header, which ends where the HTML starts; look no further
    // than a header can reach.
    const std::string_view header = block.substr(0, 512);
    CfHtmlOffsets offsets;
    const auto startHtml = NumberAfter(header, "StartHTML:");
    const auto endHtml = NumberAfter(header, "EndHTML:");
    const auto startFragment = NumberAfter(header, "StartFragment:");
    const auto endFragment = NumberAfter(header, "EndFragment:");
    if (!startHtml || !endHtml || !startFragment || !endFragment)
        return std::nullopt;
    offsets = {*startHtml, *endHtml, *startFragment, *endFragment};
    const auto size = static_cast<int64_t>(block.size());
    // As NumberAfter lets no negative value through, this chain puts all four offsets between 0
    // and the block size.
    if (offsets.StartHtml > offsets.StartFragment || offsets.StartFragment > offsets.EndFragment ||
        offsets.EndFragment > offsets.EndHtml || offsets.EndHtml > size)
        return std::nullopt;
    return offsets;
}

std::string_view HtmlOfCfHtml(std::string_view block)
{
    const std::optional<CfHtmlOffsets> offsets = ParseCfHtml(block);
    if (!offsets)
        return block;
    // The view points into the caller's block and is valid only as long as those bytes are.
    return block.substr(static_cast<size_t>(offsets->StartHtml),
                        static_cast<size_t>(offsets->EndHtml - offsets->StartHtml));
}

} // namespace platform
