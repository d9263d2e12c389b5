#pragma once
// The footnote and endnote boxes of a column: story boxes below its main text, each
// starting with room for the separator line.
#include "layout/TPage.h"

#include <cstdint>

constexpr int32_t kNoteSeparatorHeight = 270; // twips

// The column's notes box of the story (spFootnotes or spEndnotes), made when missing.
TBox &NotesBoxOf(TBox &column, uint8_t story);
// Places as much of notes as fits into the column's notes box of the story and leaves
// the rest in notes; an empty box first takes room for the separator. True when all
// of it was placed.
bool PlaceNotes(TBox &column, uint8_t story, NoteFragment &notes);
