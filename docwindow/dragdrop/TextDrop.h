#pragma once
// What a drop of dragged text does, apart from the window: where the drop position goes
// beside whole words, the flags ocPasteFragment takes, and the drops that are refused.
#include "document/TTextPos.h"

#include <cstdint>

class TDoc;

// The flags of a drop for ocPasteFragment: always a paste of all formatting; smart cut and paste
// adjusts the spaces around one range of whole words or around several ranges; a move
// deletes the source.
int32_t TextDropFlags(const TDoc &doc, uint32_t editFlags, bool move);
// With whole-word selection on and whole words selected, a drop inside a word goes to the
// nearer end of that word (the end on a tie).
TTextPos DropPositionAtWordEdge(TDoc &doc, uint32_t editFlags, const TTextPos &pos);
// Whether the selection holds a section, column or page break or a note reference.
bool SelectionHasBreaksOrNotes(TDoc &doc);

enum class TextDropVerdict : uint8_t
{
    Deselect,       // dropped onto the one dragged range itself: nothing moves
    Drop,           // ocPasteFragment runs
    NoteEndRefused, // a note's closing paragraph mark is selected
    NotesRefused,   // breaks or note references would go into a note
};
// The drop of the selection at the caret, the drop position. A move counts the ends of
// the dragged range as inside it, a copy does not.
TextDropVerdict JudgeTextDrop(TDoc &doc, bool move);
