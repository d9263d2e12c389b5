#pragma once
// The kind byte of a field object: inline codes 28 and 29 delimit all of them.
#include <cstdint>

enum TFieldKind : uint8_t
{
    fkCode = 0, // a field proper; its type byte is the field type number
    fkBookmark = 1,
    fkNote = 2,          // encloses a footnote or endnote text
    fkNoteReference = 3, // in the main text
    fkNoteMark = 4,      // inside the note text
    fkHeaderFooter = 5,
    fkLock = 6,
    fkShape = 7, // carries a shape
    fkDropCap = 8,
};
