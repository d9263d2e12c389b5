#pragma once
// Marker codes in the DOC writer's text walk: fields become field characters, bookmarks
// and note references become CPs, note references and notes' own numbers take the
// reference styles. A marker's end counts only when its begin was written; markers
// still open where a range ends are closed there.
#include "wordformats/doc/DocWriteText.h"

// code: the marker's begin or end code, standing at the position at.
void DocWriteMarkerCode(TDocWriter &writer, TStyleGroup &group, uint8_t code, ObjectHandle marker,
                        const TTextPos &at);
// Closes the open markers, the last opened first.
void DocCloseOpenMarkers(TDocWriter &writer, TStyleGroup &group);
