#pragma once
// Fields and bookmarks in RTF: the field wrapper group with its instruction and result,
// and bookmark starts and ends. Markers still open where the saved range ends are closed
// there.
#include "document/TCharAttrs.h"
#include "files/rtf/TRtfWriterState.h"

// code: the field begin or end code; after: the character format in effect just after a
// begin code (the attributes that follow it applied).
void RtfWriteMarker(TRtfWriterState &state, uint8_t code, ObjectHandle marker,
                    const TCharAttrs &after);
// Closes the open markers, the last opened first.
void RtfCloseOpenMarkers(TRtfWriterState &state);
