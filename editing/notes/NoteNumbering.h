#pragma once
// Automatic note numbers follow the order of the note texts in their story (which is the
// order of their references): each automatically numbered note takes the next number,
// counted from the start number of the section holding its reference, from the first
// such section or again in every section that restarts its notes. A note with a custom
// mark takes no number. In a section that restarts them on every page the layout numbers
// the notes as it places them.
#include <cstdint>
#include <vector>

class TDoc;

// Stores each reference's number and mark text; returns the paragraphs that show a mark
// text that changed (the reference's and the note's first), for the layout to redo.
std::vector<int32_t> NumberNotes(TDoc &doc);
