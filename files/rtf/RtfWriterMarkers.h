#pragma once
// Fields, bookmarks and notes in RTF: the field wrapper group with its instruction and
// result, bookmark starts and ends, note references with their \footnote groups and the
// note-number marks of note texts. Markers still open where the saved range ends are
// closed there.
#include "document/TCharAttrs.h"
#include "files/rtf/TRtfWriterState.h"

// code: the field begin or end code; after: the character format in effect just after a
// begin code (the attributes that follow it applied).
void RtfWriteMarker(TRtfWriterState &state, uint8_t code, ObjectHandle marker,
                    const TCharAttrs &after);
// Closes the open markers, the last opened first.
void RtfCloseOpenMarkers(TRtfWriterState &state);
// The \footnote group of the pending note reference.
void RtfWriteNote(TRtfWriterState &state);
