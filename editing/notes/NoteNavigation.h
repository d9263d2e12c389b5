#pragma once
// Moving between notes and their references, and selecting a kind of the selection's
// notes: what the note commands of the insert band do.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TDoc;

enum class NoteMove : uint8_t
{
    GoTo,
    Previous,
    Next,
};

// The notes of the story (1 footnotes, 2 endnotes) around the caret.
struct NeighbourNotes
{
    ObjectHandle Previous = kNoHandle;
    ObjectHandle Current = kNoHandle;
    ObjectHandle Next = kNoHandle;
    bool InStory = false; // the caret lies in the story itself
};

// False when the story has no notes. goTo: a reference ending exactly at the caret is
// the current one.
bool FindNeighbourNotes(TDoc &doc, uint8_t story, bool goTo, NeighbourNotes &out);
// Go to: from the story to the current note's reference, else to its text. Previous and
// next: in the story to that note's text, elsewhere to its reference.
void MoveToNote(TDoc &doc, uint8_t story, NoteMove move);
// The first selected note of the story: the caret goes from its text to its reference or
// from anywhere else to its text.
void SwitchNoteAndReference(TDoc &doc, uint8_t story);
// The selection's notes of the story (0: both kinds), their references or their texts.
std::vector<ObjectHandle> SelectedNoteParts(TDoc &doc, uint8_t story, bool texts);
// Counts of the selection's footnotes and endnotes.
struct SelectedNoteCounts
{
    int32_t Footnotes = 0;
    int32_t Endnotes = 0;
};
SelectedNoteCounts CountSelectedNotes(TDoc &doc);
// Inside a note the caret goes to just after its reference; true when it was inside one.
bool LeaveNoteForReference(TDoc &doc);
