#pragma once
// Reader of the catalogue text form ("General.txt"): entries of a decimal id and a text,
// the text on the id's line or on the next one, continued by directly following lines and
// ended by an empty line or a comment line. Bracketed names stand for the mark-up bytes.
#include "foundation/text/UITextCatalogue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TGeneralTexts
{
    // The texts, each NUL-terminated at an even offset; offset 0 is reserved.
    std::string buffer;
    // Id and offset of its text, in the order the ids first appeared; a later entry with
    // the same id replaced the offset.
    std::vector<std::pair<TUITextId, uint32_t>> offsets;
};

// Parses the file (a UTF-8 byte order mark is skipped). Texts of ids for which isKnownId
// is false are read and dropped. Parsing stops at the first entry that does not start
// with a number, keeping what was read before it.
TGeneralTexts ParseGeneralText(std::string_view file,
                               const std::function<bool(int32_t)> &isKnownId);

// The mark-up byte of a bracketed escape name (compared without regard to case), or -1.
int EscapeByte(std::string_view name);
