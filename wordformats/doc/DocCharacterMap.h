#pragma once
// What a character of a DOC file's text becomes in the document: Word's control
// characters map to the model's special characters and paragraph ends.
#include <cstdint>

enum class TDocCharAction
{
    Drop,
    Append,       // value: the character
    Special,      // value: the special-character kind
    EndParagraph, // 13
    CellOrRowEnd, // 7
    FieldBegin,   // 19: its code is hidden up to the separator or end
    FieldSeparator,
    FieldEnd,
};

struct TDocMappedChar
{
    TDocCharAction action;
    char16_t value = 0;
};

// breaksAsLines: page and column breaks become line breaks (the text goes into a note,
// a header, a footer or a table).
TDocMappedChar DocMapChar(char16_t c, bool breaksAsLines);
