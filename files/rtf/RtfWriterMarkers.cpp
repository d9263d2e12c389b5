/*
 * Writes the parts of a paragraph that come in begin and end pairs. RtfWriteMarker sends a code to
 * BeginMarker or EndMarker and keeps state.OpenMarkers as the list of begins still waiting for
 * their end, which RtfCloseOpenMarkers empties. A note reference only sets PendingNote at its
 * begin; the paragraph writer calls RtfWriteNote after the next written character, or EndMarker
 * does if the note is still pending. RtfWriteNote calls RtfWriteParagraph for the note's own text,
 * so the writers re-enter each other and share the state while an outer paragraph is half done.
 */
#include "files/rtf/RtfWriterMarkers.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/shapes/TShape.h"
#include "files/TDocSavingOptions.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterParagraph.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "files/rtf/RtfWriterSections.h"

#include <algorithm>
#include <utility>

namespace {

// BeginField gives these types a \lang in the instruction, since the text of a date depends on the
// language.
bool IsDateType(uint8_t type)
{
    return type == 21 || type == 22 || type == 23 || type == 31 || type == 32;
}

// Nothing for a font the font table does not hold.
void WriteFont(TRtfWriterState &state, int32_t font)
{
    const int32_t number = RtfFontNumber(state, font, state.CodePageIndex);
    if (number < 0)
        return;
    RtfWriteWordInt(state, RtfKeyword("f"), number);
    // Recorded so that later comparisons with CurrentChars do not write the same font again.
    state.CurrentChars[caFont] = font;
}

// Leaves four groups open for EndField: the outer brace, \field, \fldrslt and the brace inside it.
// The two of the instruction are closed here. The format is pushed first because the closing
// braces take a reader back to the format before the field.
void BeginField(TRtfWriterState &state, const TField &field, const TCharAttrs &after)
{
    RtfPushFormat(state);
    RtfWriteLiteral(state, "{");
    RtfOpenGroupWord(state, RtfKeyword("field"));
    RtfOpenDestination(state, RtfKeyword("fldinst"));
    RtfWriteLiteral(state, "{");
    const TCharAttrs before = state.CurrentChars;
    WriteFont(state, before[caFont]);
    // The \lang is not entered in CurrentChars: its group closes before the result begins.
    if (IsDateType(field.Type) && after[caLanguage] != before[caLanguage])
        RtfWriteWordInt(state, RtfKeyword("lang"), after[caLanguage]);
    RtfWriteEscapedText(state, u" " + field.CodeText + u" ");
    RtfWriteLiteral(state, "}}");
    RtfOpenGroupWord(state, RtfKeyword("fldrslt"));
    RtfWriteLiteral(state, "{");
    WriteFont(state, after[caFont]);
    // Keeps WriteTextUnit from writing the result text of a symbol field until EndField clears the
    // flag.
    state.SuppressText = field.Type == ftSymbol;
}

void EndField(TRtfWriterState &state)
{
    state.SuppressText = false;
    RtfWriteLiteral(state, "}}}}");
    RtfPopFormat(state);
}

// Note texts, headers and footers and locks write nothing.
bool IsWrittenMarker(const TField &field)
{
    switch (field.Kind) {
    case fkCode:
    case fkNoteReference:
    case fkNoteMark:
    case fkShape:
        return true;
    case fkBookmark:
        // Begin and end codes both pass this test, so a hidden bookmark leaves out both of its
        // groups.
        return !(field.Flags & kBookmarkHidden);
    default:
        return false;
    }
}

// A reference whose note field is missing counts as a footnote reference.
bool IsEndnoteReference(const TDoc &doc, const TField &reference)
{
    const TField *note = doc.Field(reference.Note);
    return note && note->Type == kEndnoteClass;
}

// Offset 0 is the default paragraph font, 1 the footnote reference style and 2 the endnote one, so
// the style table has to number these three in a row.
void WriteCharStyle(TRtfWriterState &state, int32_t offset)
{
    RtfWriteWordInt(state, RtfKeyword("cs"), state.DefaultParagraphFontStyle + offset);
}

// The note story of the paragraph being written: 1 footnotes, 2 endnotes, 0 neither.
int32_t NoteStoryOffset(const TRtfWriterState &state)
{
    const TDoc &doc = state.Context.Doc;
    const TStoryPart story = doc.StoryOfPar(state.ParagraphIndex);
    return story == spFootnotes ? 1 : story == spEndnotes ? 2 : 0;
}

void BeginMarker(TRtfWriterState &state, ObjectHandle marker, const TField &field,
                 const TCharAttrs &after)
{
    switch (field.Kind) {
    case fkCode:
        BeginField(state, field, after);
        break;
    case fkNoteReference:
        state.PendingNote = marker;
        WriteCharStyle(state, IsEndnoteReference(state.Context.Doc, field) ? 2 : 1);
        break;
    case fkNoteMark:
        if (const int32_t offset = NoteStoryOffset(state))
            WriteCharStyle(state, offset);
        break;
    case fkShape:
        if (TShape *shape = state.Context.Doc.Shape(field.Shape))
            RtfWriteShape(state, *shape, state.ParagraphIndex);
        break;
    // Bookmarks are what is left here, as IsWrittenMarker turns the other kinds away.
    default:
        RtfWriteStarTextGroup(state, RtfKeyword("bkmkstart"), field.CodeText);
        break;
    }
}

void EndMarker(TRtfWriterState &state, ObjectHandle marker, const TField &field)
{
    switch (field.Kind) {
    case fkCode:
        EndField(state);
        // Comes after EndField so that its output stands outside the field's groups.
        RtfWriteSectionAfterField(state, marker);
        break;
    case fkNoteReference:
        // Still pending when no character was written inside the reference; the note goes out now
        // rather than being lost.
        if (state.PendingNote == marker)
            RtfWriteNote(state);
        WriteCharStyle(state, 0);
        break;
    case fkNoteMark:
        if (NoteStoryOffset(state) != 0)
            WriteCharStyle(state, 0);
        break;
    case fkShape:
        break;
    default:
        RtfWriteStarTextGroup(state, RtfKeyword("bkmkend"), field.CodeText);
        break;
    }
}

} // namespace

void RtfWriteMarker(TRtfWriterState &state, uint8_t code, ObjectHandle marker,
                    const TCharAttrs &after)
{
    if (state.Context.Options.Flags & SaveFlagTextOnly)
        return;
    const TField *field = state.Context.Doc.Field(marker);
    if (!field || !IsWrittenMarker(*field))
        return;
    std::vector<ObjectHandle> &open = state.OpenMarkers;
    if (code == icFieldBegin) {
        BeginMarker(state, marker, *field, after);
        open.push_back(marker);
        return;
    }
    // An end whose begin lies before the written range is dropped, as its closing braces would
    // match nothing. The search covers the whole list, because overlapping bookmarks need not end
    // in reverse order.
    auto it = std::find(open.rbegin(), open.rend(), marker);
    if (it == open.rend())
        return;
    // A reverse iterator's base is one element further on, so next(it).base() is the found element
    // itself: in {a, b, c} with b found, it.base() is c and this is b.
    open.erase(std::next(it).base());
    EndMarker(state, marker, *field);
}

void RtfCloseOpenMarkers(TRtfWriterState &state)
{
    while (!state.OpenMarkers.empty()) {
        const ObjectHandle marker = state.OpenMarkers.back();
        state.OpenMarkers.pop_back();
        // The field was present when its begin was written and must still be in the document here.
        EndMarker(state, marker, *state.Context.Doc.Field(marker));
    }
}

void RtfWriteNote(TRtfWriterState &state)
{
    TDoc &doc = state.Context.Doc;
    const TField *reference = doc.Field(state.PendingNote);
    // Cleared before the note's text is written; otherwise the first character of that text would
    // start the same note again.
    state.PendingNote = kNoHandle;
    TTextRange range;
    if (!reference || !doc.Field(reference->Note) || !GetFieldRange(doc, reference->Note, range))
        return;
    // The note's paragraphs change ParagraphIndex, CurrentParagraph and the formats while the
    // outer paragraph is unfinished, so this has to stay alive to the end of the function.
    const RtfSavedWriting saved(state);
    RtfOpenGroupWord(state, RtfKeyword("footnote"));
    if (IsEndnoteReference(doc, *reference))
        RtfWriteWord(state, RtfKeyword("ftnalt"));
    RtfResetFormat(state);
    // Lets a note number inside this text go out as \chftn; the former value comes back for the
    // caller.
    const bool wasInNote = std::exchange(state.InNoteText, true);
    // Paragraphs before the last are written whole, which is end -1. A last paragraph of length 5
    // is written up to offset 4, and an empty one up to 0.
    for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
        const TPar *par = doc.ParagraphAt(i);
        // The note's last paragraph mark is the group's end.
        RtfWriteParagraph(state, i, 0, i < range.End.Par ? -1 : std::max(par->Length() - 1, 0));
    }
    state.InNoteText = wasInNote;
    // The last mark itself is not written, so its character format goes out just before the
    // closing brace, where a reader ends the paragraph.
    TCharAttrs atEnd;
    GetCharFormatAt(doc, range.End, atEnd);
    for (int code = 0; code < kCharAttrCount; ++code)
        if (!RtfSameCharAttr(code, atEnd[code], state.CurrentChars[code])) {
            RtfWriteCharAttr(state, code, atEnd[code]);
            state.CurrentChars[code] = atEnd[code];
        }
    RtfCloseGroup(state);
}
