#pragma once
// The CF_HTML byte layout of "HTML Format": a header of byte offsets ("Version:0.9",
// StartHTML, EndHTML, StartFragment, EndFragment, ten digits each) before the HTML. The
// Linux clipboard carries bare HTML, so the adapter wraps what it reads and unwraps what
// it writes; the builder and the parser are one pair.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The length of the finished header.
constexpr int32_t kCfHtmlHeaderLength = 105;
constexpr std::string_view kStartFragmentMarker = "<!--StartFragment-->";
constexpr std::string_view kEndFragmentMarker = "<!--EndFragment-->";

struct CfHtmlOffsets
{
    int64_t StartHtml = 0;
    int64_t EndHtml = 0;
    int64_t StartFragment = 0;
    int64_t EndFragment = 0;
};

// The header and html behind it. The fragment starts after the start marker and its line
// end and stops before the line end that precedes the end marker; without the markers
// it is the whole HTML.
AnsiString BuildCfHtml(std::string_view html);
// The offsets of a CF_HTML block; none when a number is missing, out of the block or
// out of order.
std::optional<CfHtmlOffsets> ParseCfHtml(std::string_view block);
// The HTML from StartHTML to EndHTML; the whole block when it has no valid header.
std::string_view HtmlOfCfHtml(std::string_view block);

} // namespace platform
