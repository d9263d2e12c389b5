#pragma once
// The document settings, the theme's fonts, the notes' properties and the document
// properties of a DOCX package.
#include "wordformats/docx/TDocxReadState.h"

constexpr int32_t kDocxDefaultTabStop = 720;
constexpr int32_t kDocxMinTabStop = 15;
constexpr int32_t kDocxMaxTabStop = 31680;
constexpr int32_t kDocxDefaultHyphenationZone = 360;
constexpr int32_t kDocxDefaultZoom = 100;

// The settings part and the theme: hyphenation, tabs, zoom, facing pages, note defaults.
void DocxReadSettings(TDocxReadState &state);
// "w:footnotePr" or "w:endnotePr" into a note record.
void DocxReadNoteProps(TNoteSettings &notes, const TXML *element);
// The core and extended properties, with the system's own caret and target comments.
void DocxReadDocProps(TDocxReadState &state);
// The separator notes of the notes parts: an empty one clears the document's flag.
void DocxReadNoteSeparators(TDocxReadState &state);
