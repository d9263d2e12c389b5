#pragma once
// The DOC writer's style sheet: numbers for the document's styles and for the three
// character styles the format expects, and the STSH built from them.
#include "wordformats/doc/DocWriteState.h"

// Normal 0, Heading 1-9 1-9, Default Paragraph Font 10, Footnote Reference 11, Endnote
// Reference 12, every other style the next number from 15. A second style with a number
// already given gets one from the counter and is written as a user style, so that no
// paragraph takes another style's formatting.
constexpr int32_t kDocFootnoteReferenceIstd = 11;
constexpr int32_t kDocEndnoteReferenceIstd = 12;

void DocAssignStyleNumbers(TDocWriter &writer);
void DocWriteStyleSheet(TDocWriter &writer);
