#pragma once
// What a paragraph asks of the document that holds it. Objects named by inline codes
// and paragraph attributes (fonts, fields, shapes, lists) are handles the document
// resolves. The document object implements this; tests use a small fake.
#include "document/fields/TFieldKind.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TPar;
class TStyle;

struct FieldKind
{
    TFieldKind Kind = fkCode;
    uint8_t Type = 0; // field type number of a kind-0 field
};

struct NoteReferenceKind
{
    bool SecondCounter = false; // numbered by the second counter (endnotes)
    bool AutoNumbered = false;
};

class ParagraphOwner
{
public:
    virtual ~ParagraphOwner() = default;

    virtual int32_t ParagraphCount() const = 0;
    virtual TPar *ParagraphAt(int32_t index) const = 0;
    virtual TStyle *StyleAt(int32_t number) const = 0;
    // The run of neighbouring paragraphs sharing the paragraph's border set.
    virtual void GetBorderGroup(int32_t index, int32_t &first, int32_t &last) const = 0;
    virtual int32_t ViewMode() const = 0;
    virtual int32_t ScreenDpi() const = 0;
    // Index in the document's character-format table of the format being laid out.
    virtual int32_t LayoutFormatIndex() const = 0;

    virtual bool IsSymbolFont(ObjectHandle font) const = 0;
    // The font stands before text of this document: a face that is missing records
    // the document among its users.
    virtual void NoteFontInUse(ObjectHandle font) = 0;

    virtual FieldKind KindOfField(ObjectHandle field) const = 0;
    // The shape a kind-7 field carries.
    virtual ObjectHandle ShapeOfField(ObjectHandle field) const = 0;
    virtual bool IsHorizontalRule(ObjectHandle shape) const = 0;
    // Stores the anchor in the shape; field is the kind-7 field carrying it, or none.
    virtual void AnchorShape(ObjectHandle shape, TPar &par, int32_t offset, ObjectHandle field) = 0;

    // The custom mark text of the note whose text holds par's start; false when that
    // note has no custom mark or par lies in no note.
    virtual bool CustomMarkOfNoteAt(const TPar &par, WideString &text) const = 0;
    // Gives a note-mark field the text; true when it differed.
    virtual bool SetNoteMarkText(ObjectHandle mark, const WideString &text) = 0;
    virtual NoteReferenceKind KindOfNoteReference(ObjectHandle reference) const = 0;
    // Whether an automatically numbered reference shows another number now; when it
    // does, the layout of its note's paragraphs is reset.
    virtual bool RenumberNoteReference(ObjectHandle reference, const TPar &par, int32_t number) = 0;
    virtual void SetNoteReferenceNumber(ObjectHandle reference, int32_t number) = 0;
    // The number text of the automatic note number at offset; empty when none.
    virtual WideString NoteNumberTextAt(const TPar &, int32_t) const { return {}; }

    virtual bool IsNumberedLevel(ObjectHandle list, int32_t level) const = 0;
    // 0 tab, 1 space, 2 nothing.
    virtual int32_t ListFollowChar(ObjectHandle list, int32_t level) const = 0;
    virtual void UpdateListLabelsIfStale() = 0;

    // The spell checker's state counter and the number of loaded checkers.
    virtual int32_t SpellStateCounter() const = 0;
    virtual int32_t LoadedCheckerCount() const = 0;
};
