// What the document answers its paragraphs: styles, fields and lists from its own tables;
// fonts, spelling, layout, notes and shapes from the services around it.
#include "document/FontSpellingState.h"
#include "document/PageQueries.h"
#include "document/ParagraphGroups.h"
#include "document/TDoc.h"
#include "document/notes/NoteMarks.h"
#include "document/notes/NoteNumberText.h"
#include "document/shapes/ShapeRoutines.h"
#include "foundation/ScreenUnits.h"

TStyle *TDoc::StyleAt(int32_t number) const
{
    // Style numbers can be out of range, so callers must be ready for nullptr. The pointer leads
    // into the document's own table and is not the caller's to free.
    if (number < 0 || number >= styles_.Count())
        return nullptr;
    // Paragraphs read the styles of the document that holds them, not of a const view.
    return const_cast<TStyle *>(&styles_[number]);
}

void TDoc::GetBorderGroup(int32_t index, int32_t &first, int32_t &last) const
{
    GetParagraphGroups().GetBorderGroup(*this, index, first, last);
}

int32_t TDoc::ScreenDpi() const
{
    // The leading :: is needed: without it the method would call itself without end.
    // NoteNumberTextAt below needs it for the same reason, as a member name hides the free
    // function.
    return ::ScreenDpi();
}

int32_t TDoc::LayoutFormatIndex() const
{
    return GetPageQueries().LayoutFormatIndex(*this);
}

bool TDoc::IsSymbolFont(ObjectHandle font) const
{
    return GetFontSpellingState().IsSymbolFont(font);
}

void TDoc::NoteFontInUse(ObjectHandle font)
{
    // Passes serial_ along with the font, so the service receives a number for the document rather
    // than a reference to it.
    GetFontSpellingState().NoteFontInUse(font, serial_);
}

FieldKind TDoc::KindOfField(ObjectHandle field) const
{
    const TField *object = Field(field);
    // A handle that leads to no field gives a default FieldKind instead of an error, so paragraphs
    // can ask without checking the handle first.
    return object ? FieldKind{object->Kind, object->Type} : FieldKind{};
}

ObjectHandle TDoc::ShapeOfField(ObjectHandle field) const
{
    const TField *object = Field(field);
    // The kind is tested before Shape is read, so a field of another kind answers kNoHandle
    // whatever its Shape member holds.
    return object && object->Kind == fkShape ? object->Shape : kNoHandle;
}

bool TDoc::IsHorizontalRule(ObjectHandle shape) const
{
    return GetShapeRoutines().IsHorizontalRule(*this, shape);
}

void TDoc::AnchorShape(ObjectHandle shape, TPar &par, int32_t offset, ObjectHandle field)
{
    GetShapeRoutines().AnchorShape(*this, shape, par, offset, field);
}

bool TDoc::CustomMarkOfNoteAt(const TPar &par, WideString &text) const
{
    // The note methods from here on pass the document along with the paragraph or handle, since
    // the service works on whichever document it is given.
    return GetNoteMarks().CustomMarkOfNoteAt(*this, par, text);
}

bool TDoc::SetNoteMarkText(ObjectHandle mark, const WideString &text)
{
    return GetNoteMarks().SetNoteMarkText(*this, mark, text);
}

NoteReferenceKind TDoc::KindOfNoteReference(ObjectHandle reference) const
{
    return GetNoteMarks().KindOfNoteReference(*this, reference);
}

WideString TDoc::NoteNumberTextAt(const TPar &par, int32_t offset) const
{
    return ::NoteNumberTextAt(*this, par, offset);
}

bool TDoc::RenumberNoteReference(ObjectHandle reference, const TPar &par, int32_t number)
{
    return GetNoteMarks().RenumberNoteReference(*this, reference, par, number);
}

void TDoc::SetNoteReferenceNumber(ObjectHandle reference, int32_t number)
{
    GetNoteMarks().SetNoteReferenceNumber(*this, reference, number);
}

bool TDoc::IsNumberedLevel(ObjectHandle list, int32_t level) const
{
    const TAutoList *object = List(list);
    // A missing list counts as not numbered.
    return object && object->IsNumberedLevel(level);
}

int32_t TDoc::ListFollowChar(ObjectHandle list, int32_t level) const
{
    const TAutoList *object = List(list);
    // Without a list the answer is a tab, so the caller gets a usable follow character in either
    // case.
    if (!object)
        return lfTab;
    // The requested level is first mapped through UsedLevel, and the result, not level itself,
    // indexes Levels. Options[1] holds the follow character.
    return object->Levels[object->UsedLevel(level)].Options[1];
}

void TDoc::UpdateListLabelsIfStale()
{
    GetParagraphGroups().UpdateListLabelsIfStale(*this);
}

int32_t TDoc::SpellStateCounter() const
{
    return GetFontSpellingState().SpellStateCounter();
}

int32_t TDoc::LoadedCheckerCount() const
{
    return GetFontSpellingState().LoadedCheckerCount();
}
