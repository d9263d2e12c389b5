#pragma once
// Text split into lines at LF; a CR before the LF belongs to the line break.
#include <string_view>

// Takes the next line off the front of text (all the rest when no LF follows); false once
// text is empty, so a final LF gives no empty last line.
inline bool TakeTextLine(std::string_view &text, std::string_view &line)
{
    if (text.empty())
        return false;
    const size_t end = text.find('\n');
    line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return true;
}
