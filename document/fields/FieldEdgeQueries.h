#pragma once
// Whether an edit of a range would tear a field or a note apart: the questions the
// delete, typing and paragraph-move commands ask before they change the text.
#include "document/TTextPos.h"

#include <cstdint>

class TDoc;

enum class TFieldCutTest : uint8_t
{
    // Every field over more than one paragraph that the range meets counts.
    AnyMultiParagraphField = 0,
    // Only such a field that the range does not cover paragraph by paragraph.
    PartlyCoveredField = 1,
};

// Whether a field over more than one paragraph meets the range (a range that lies
// strictly inside the field's inner paragraphs does not count) and passes the test.
bool RangeCutsField(TDoc &doc, const TTextRange &range, TFieldCutTest test);
// Whether an end of the range lies in a note and the range takes the closing paragraph
// mark of a note's text.
bool RangeTouchesNoteEnd(TDoc &doc, const TTextRange &range);
// Whether the position is the closing paragraph mark of a note's text, the character no
// one-character delete may take.
bool IsNoteEndPos(TDoc &doc, const TTextPos &pos);
