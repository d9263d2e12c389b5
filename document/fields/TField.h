#pragma once
// A field object: the value of the field begin and end codes. Besides fields proper it
// models bookmarks, notes, header/footer containers, locks, shapes in the text and drop
// caps (TFieldKind).
#include "document/fields/TFieldKind.h"
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

// A bookmark with this flag (a fast-navigation mark) is kept out of the name lists and
// out of saved files.
constexpr uint8_t kBookmarkHidden = 2;

class TField
{
public:
    explicit TField(TFieldKind kind, uint8_t type = 0) : Kind(kind), Type(type) {}

    TFieldKind Kind;
    uint8_t Type;                   // field type number of a kind-0 field
    uint8_t Flags = 0;              // kBookmarkHidden for a bookmark
    WideString CodeText;            // a bookmark's name for fkBookmark
    ObjectHandle Shape = kNoHandle; // the shape a kind-7 field carries
    // An fkNoteReference's note text field (fkNote), and a note text's reference.
    ObjectHandle Note = kNoHandle;
    std::unique_ptr<TMemory> Block; // the data a kind-8 field (drop cap) owns
    // A kind-3 note reference's flags (kNoteAutoNumbered), current number and mark text
    // (a kind-2 note text keeps its class, 0 footnote or 1 endnote, in Type).
    uint8_t NoteFlags = 0;
    int32_t NoteNumber = 0;
    WideString MarkText;
};

constexpr uint8_t kNoteAutoNumbered = 1;
// The class a note text (fkNote) keeps in Type.
constexpr uint8_t kFootnoteClass = 0;
constexpr uint8_t kEndnoteClass = 1;

std::unique_ptr<TField> NewTypedField(TFieldKind kind);
// A kind-0 field of that type, such as 4, an index entry.
std::unique_ptr<TField> NewTypedMarker(uint8_t type);
// A bookmark named text.
std::unique_ptr<TField> NewCodeField(const WideString &text);
