// Fields, bookmarks, notes and shapes in the text of the DOCX writer.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxWriterBody.h"
#include "wordformats/docx/DocxWriterDrawing.h"
#include "wordformats/docx/DocxWriterFormats.h"
#include "wordformats/docx/DocxWriterPackage.h"

#include <algorithm>

namespace {

// Bits of the document's NoteSeparators; DocxEnsureNotesPart tests the one for its kind of note.
constexpr uint8_t kFootnoteSeparatorFlag = 1;
constexpr uint8_t kEndnoteSeparatorFlag = 2;
// Under the "auto" line rule 240 is one line.
constexpr int32_t kSingleLine = 240;

// Note texts, headers and footers, locks and drop caps are no markers of the file.
bool IsWrittenMarker(const TField &field)
{
    switch (field.Kind) {
    case fkCode:
    case fkNoteReference:
    case fkNoteMark:
    case fkShape:
        return true;
    case fkBookmark:
        return !(field.Flags & kBookmarkHidden);
    default:
        return false;
    }
}

void AddFieldChar(TDocxWriterState &state, const char *type)
{
    TXML *node = TXML::AddWordElement(DocxCurrentRun(state), "fldChar");
    TXML::AddWordAttribute(node, "fldCharType", type);
}

// Begin mark, instruction and separator share a run of their own. The run open before is closed
// first so that they don't join its text, and the last close makes the result start a new run,
// which DropEmptyResultSeparator relies on. A code text of PAGE is written as " PAGE ".
void BeginField(TDocxWriterState &state, const TField &field)
{
    DocxCloseRun(state);
    state.InInstruction = true;
    AddFieldChar(state, "begin");
    TXML *instruction = TXML::AddWordElement(DocxCurrentRun(state), "instrText");
    instruction->Text = u" " + field.CodeText + u" ";
    if (field.Type != ftIndexEntry) // an index entry has no result
        AddFieldChar(state, "separate");
    state.InInstruction = false;
    DocxCloseRun(state);
}

// A field whose result is empty ends right after its begin run: that run loses its
// "separate", since a reader gives a field with a separator and no result a space.
void DropEmptyResultSeparator(TDocxWriterState &state)
{
    std::vector<TXML *> &children = state.Paragraph->Children;
    // If the paragraph is empty or ends in something other than a run with content, there is no
    // separator to drop.
    if (children.empty() || children.back()->Name != "w:r" || children.back()->Children.empty())
        return;
    TXML *run = children.back();
    if (run->Children.back()->Name == "w:fldChar" &&
        TXML::AttributeEquals(run->Children.back(), "w:fldCharType", "separate"))
        DocxRemoveLastChild(run);
}

void EndField(TDocxWriterState &state)
{
    DocxCloseRun(state);
    // Must come before the end mark is added, since afterwards the last run would no longer be the
    // one holding the separator.
    DropEmptyResultSeparator(state);
    state.InInstruction = true;
    AddFieldChar(state, "end");
    state.InInstruction = false;
    DocxCloseRun(state);
}

// A reference whose note field doesn't exist counts as a footnote.
bool IsEndnoteReference(const TDoc &doc, const TField &reference)
{
    const TField *note = doc.Field(reference.Note);
    return note && note->Type == kEndnoteClass;
}

// Writes the whole note into its part first and then the reference into the text, both with the
// same id. A note without a range still gets its element, so the reference has something to point
// to.
void WriteNote(TDocxWriterState &state, const TField &reference)
{
    TDoc &doc = state.Context.Doc;
    const bool endnote = IsEndnoteReference(doc, reference);
    // Has to come before the id is taken: making the part sets the next id to 2, past the two
    // separator notes.
    TXML *part = DocxEnsureNotesPart(state, endnote);
    const int32_t id = endnote ? state.NextEndnoteId++ : state.NextFootnoteId++;
    TXML *note = TXML::AddWordElement(part, endnote ? "endnote" : "footnote");
    TXML::AddWordAttributeInt(note, "id", id);
    TTextRange range;
    if (doc.Field(reference.Note) && GetFieldRange(doc, reference.Note, range))
        DocxWriteRange(state, range, part, note);
    // The mark flag is set between closing the old run and asking for a new one, so the reference
    // gets a run made with the flag on. EndMarker clears it.
    DocxCloseRun(state);
    (endnote ? state.EndnoteMark : state.FootnoteMark) = true;
    TXML *node = TXML::AddWordElement(DocxCurrentRun(state),
                                      endnote ? "endnoteReference" : "footnoteReference");
    // Tells a reader that the mark is the text after the reference, not an automatic number.
    if (!(reference.NoteFlags & kNoteAutoNumbered))
        TXML::AddWordAttribute(node, "customMarkFollows", "1");
    TXML::AddWordAttributeInt(node, "id", id);
}

void BeginMarker(TDocxWriterState &state, ObjectHandle marker, const TField &field)
{
    TDoc &doc = state.Context.Doc;
    switch (field.Kind) {
    case fkCode:
        return BeginField(state, field);
    case fkNoteReference:
        return WriteNote(state, field);
    case fkNoteMark: {
        // The mark inside a note doesn't say which kind of note it belongs to, so the story of the
        // current paragraph decides.
        const TStoryPart story = doc.StoryOfPar(state.ParagraphIndex);
        state.FootnoteMark = story == spFootnotes;
        state.EndnoteMark = story == spEndnotes;
        return DocxCloseRun(state);
    }
    case fkShape:
        // A missing shape writes nothing; its marker is still opened and closed like the others.
        if (TShape *shape = doc.Shape(field.Shape))
            DocxWriteDrawing(state, *shape, DocxCurrentRun(state));
        return;
    // Bookmarks only, as IsWrittenMarker has turned away all other kinds. The marker's handle
    // serves as the id that ties start and end together. Closing the run makes later text follow
    // the start element instead of joining the run before it.
    default: {
        TXML *start = TXML::AddWordElement(state.Paragraph, "bookmarkStart");
        TXML::AddWordAttributeInt(start, "id", static_cast<int32_t>(marker));
        TXML::AddWordAttributeWide(start, "name", field.CodeText);
        return DocxCloseRun(state);
    }
    }
}

bool HoldsBookmarkStart(TXML *paragraph, ObjectHandle marker)
{
    // The search reports a miss with the shared empty node, not with nullptr.
    return TXML::FindChildWithAttributeA(paragraph, "w:bookmarkStart", "w:id",
                                         std::to_string(static_cast<int32_t>(marker))) !=
           TXML::EmptyNode();
}

// A reader puts an end that no character of its paragraph comes before, and whose start
// is not in that paragraph, into the paragraph before; so it goes there at once, back
// over paragraphs without characters, and a package read and written again keeps it.
TXML *BookmarkEndParagraph(TDocxWriterState &state, ObjectHandle marker)
{
    TDocxEndPlaces &places = state.EndPlaces;
    // A character before the end, or the start in the same paragraph, keeps the end here.
    // Otherwise the blank paragraphs are searched from the latest back for the start, then comes
    // the last paragraph with text, then the first blank one.
    if (places.CurrentHasCharacters || HoldsBookmarkStart(state.Paragraph, marker))
        return state.Paragraph;
    for (auto it = places.Blank.rbegin(); it != places.Blank.rend(); ++it)
        if (HoldsBookmarkStart(*it, marker))
            return *it;
    if (places.LastText)
        return places.LastText;
    return places.Blank.empty() ? state.Paragraph : places.Blank.front();
}

void EndMarker(TDocxWriterState &state, ObjectHandle marker, const TField &field)
{
    switch (field.Kind) {
    case fkCode:
        return EndField(state);
    case fkNoteReference:
    case fkNoteMark:
        state.FootnoteMark = state.EndnoteMark = false;
        return DocxCloseRun(state);
    case fkShape:
        return;
    default: {
        TXML *end = TXML::AddWordElement(BookmarkEndParagraph(state, marker), "bookmarkEnd");
        TXML::AddWordAttributeInt(end, "id", static_cast<int32_t>(marker));
        return DocxCloseRun(state);
    }
    }
}

// The type names both the note and the element in its run. When not filled, the note is still
// written but its paragraph has no run, so no line is drawn.
void AddSeparatorNote(TXML *part, bool endnotes, const char *type, int32_t id, bool filled)
{
    TXML *note = TXML::AddWordElement(part, endnotes ? "endnote" : "footnote");
    TXML::AddWordAttribute(note, "type", type);
    TXML::AddWordAttributeInt(note, "id", id);
    TXML *p = TXML::AddWordElement(note, "p");
    TXML *spacing = TXML::AddWordElement(TXML::AddWordElement(p, "pPr"), "spacing");
    TXML::AddWordAttribute(spacing, "after", "0");
    TXML::AddWordAttributeInt(spacing, "line", kSingleLine);
    TXML::AddWordAttribute(spacing, "lineRule", "auto");
    if (filled)
        TXML::AddWordElement(TXML::AddWordElement(p, "r"), type);
}

} // namespace

// A begin code writes the marker and records it as open; an end code counts only for a marker that
// is open, so one whose begin was not written leaves no stray end.
void DocxWriteMarker(TDocxWriterState &state, uint8_t code, ObjectHandle marker)
{
    const TField *field = state.Context.Doc.Field(marker);
    if (!field || !IsWrittenMarker(*field))
        return;
    std::vector<ObjectHandle> &open = state.OpenMarkers;
    if (code == icFieldBegin) {
        BeginMarker(state, marker, *field);
        open.push_back(marker);
        return;
    }
    // Searched from the back, but the match need not be the last entry, because markers may
    // overlap.
    const auto it = std::find(open.rbegin(), open.rend(), marker);
    if (it == open.rend())
        return;
    // Once the paragraph mark is passed, the end is queued instead of written, except in the last
    // paragraph of the range. The marker stays open until then.
    if (state.MarkPassed && state.ParagraphIndex != state.Context.Options.Range.End.Par) {
        state.DeferredEnds.push_back(marker);
        return;
    }
    // The base of a reverse iterator lies one past its element, so it is moved on first: with 5,
    // 7, 9 open and 7 ending, this erases 7 and not 9.
    open.erase(std::next(it).base());
    EndMarker(state, marker, *field);
}

// Queues the ends found in a paragraph's text for markers that are open now. Markers that begin in
// that same paragraph are not open yet and are passed over. Nothing is written and OpenMarkers
// isn't changed.
void DocxDeferMarkerEnds(TDocxWriterState &state, int32_t index)
{
    const TPar *par = state.Context.Doc.ParagraphAt(index);
    if (par == nullptr)
        return;
    const std::vector<ObjectHandle> &open = state.OpenMarkers;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(par->Text(), pos, item);)
        if (item.IsCode && item.Code == icFieldEnd &&
            std::find(open.begin(), open.end(), static_cast<ObjectHandle>(item.Value)) !=
                open.end())
            state.DeferredEnds.push_back(static_cast<ObjectHandle>(item.Value));
}

// Ends what is still open, the latest first, so that nested fields close from the inside out. A
// marker whose field no longer exists is just taken off the list.
void DocxCloseOpenMarkers(TDocxWriterState &state)
{
    while (!state.OpenMarkers.empty()) {
        const ObjectHandle marker = state.OpenMarkers.back();
        state.OpenMarkers.pop_back();
        if (const TField *field = state.Context.Doc.Field(marker))
            EndMarker(state, marker, *field);
    }
}

TXML *DocxEnsureNotesPart(TDocxWriterState &state, bool endnotes)
{
    // A reference to the slot in the state, so the assignment below stores the part and later
    // calls return it at once.
    TXML *&part = endnotes ? state.Endnotes : state.Footnotes;
    if (part)
        return part;
    const char *name = endnotes ? "endnotes" : "footnotes";
    part = DocxNewPart(state, AnsiString("w:") + name,
                       platform::Utf8ToWide(std::string("word/") + name + ".xml"));
    part->SpacePreserving = 1;
    DocxAddNamespaces(part, nsDocument);
    // The part needs both a content type, under its absolute name, and a relationship from the
    // document, whose target is relative to the "word" folder.
    DocxAddOverride(state, std::string("/word/") + name + ".xml",
                    MakeWordprocessingContentType(name));
    DocxAddRelationship(state, state.Document, std::string("/") + name,
                        platform::Utf8ToWide(std::string(name) + ".xml"), false);
    const uint8_t flag = endnotes ? kEndnoteSeparatorFlag : kFootnoteSeparatorFlag;
    const bool filled = (state.Context.Doc.NoteSeparators & flag) != 0;
    // The separators take ids 0 and 1, so the document's own notes start at 2.
    AddSeparatorNote(part, endnotes, "separator", 0, filled);
    AddSeparatorNote(part, endnotes, "continuationSeparator", 1, filled);
    (endnotes ? state.NextEndnoteId : state.NextFootnoteId) = 2;
    return part;
}
