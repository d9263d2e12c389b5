#pragma once
// Footnote and endnote texts stand in the order of their references: after an
// edit that may have changed that order, the note texts are moved back into it.
// Note numbers are automatic, so this also renumbers them.
#include "document/TDoc.h"

#include <array>
#include <vector>

struct NoteText
{
    ObjectHandle note = kNoHandle;
    TTextPos begin{};
    int32_t parCount = 0;
    bool referenced = false;
    TTextPos reference{};
    ObjectHandle referenceField = kNoHandle;
};

void ReorderNotes(TDoc &doc);
// The story's notes in text order, each with the position of its reference; the field
// positions must be current.
std::vector<NoteText> NotesOf(TDoc &doc, TStoryPart story);
// The same for both note stories in one walk of the fields: footnotes, then endnotes.
std::array<std::vector<NoteText>, 2> NotesOfBothStories(TDoc &doc);
