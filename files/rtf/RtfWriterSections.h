#pragma once
// Sections in RTF: the first section's properties in the header area, each later
// section's after the \sect\sectd that starts it, and the headers and footers a section
// carries; the note separator groups at the body's start.
#include "files/rtf/TRtfWriterState.h"

class TSection;

// The first section's properties (when the range holds its end), \fet and the separator
// groups; nothing for a fragment.
void RtfWriteBodyStart(TRtfWriterState &state);
// The break code at the end of paragraph index, for the section it carries.
void RtfWriteSectionBreak(TRtfWriterState &state, int32_t index, ObjectHandle section);
// Whether the saved range holds the section's end (its break, or the end of the text).
bool RtfSectionEndsInRange(TRtfWriterState &state, const TSection &section);
// After the end of a field that spans a section break: \sectd and the words of the
// section after the field again, with the break kind of the field's first section.
void RtfWriteSectionAfterField(TRtfWriterState &state, ObjectHandle field);
