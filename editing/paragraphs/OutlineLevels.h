#pragma once
// Setting an outline level: paragraphs become headings of a level, or body text again,
// through heading styles where the styles allow it and direct formatting otherwise.
#include <cstdint>

class TDoc;

// level: 0-8 heading levels 1-9, 9 body text. Records into the open operation.
void SetOutlineLevel(TDoc &doc, int32_t firstPar, int32_t lastPar, int32_t level);
