/*
 * Moves the caret between note texts and their references, and gathers the notes a selection
 * touches. Notes are handled through the note field's handle; ReferenceOfNote leads to the
 * reference, and GetFieldRange gives the place of either. FindNeighbourNotes works out the
 * previous, current and next note, by the holding field inside the story and by reference
 * positions elsewhere, and MoveToNote picks one of them. When a range cannot be found, the caret
 * stays where it is.
 */
#include "editing/notes/NoteNavigation.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteNumberText.h"
#include "document/notes/NoteSelection.h"
#include "editing/CaretPlacement.h"

namespace {

// A handle without a field counts as a footnote.
uint8_t StoryOfNote(const TDoc &doc, ObjectHandle note)
{
    const TField *field = doc.Field(note);
    return field && field->Type == kEndnoteClass ? spEndnotes : spFootnotes;
}

bool ReferenceRange(TDoc &doc, ObjectHandle note, TTextRange &range)
{
    const ObjectHandle reference = ReferenceOfNote(doc, note);
    return reference != kNoHandle && GetFieldRange(doc, reference, range);
}

void CaretToReference(TDoc &doc, ObjectHandle note, bool after)
{
    TTextRange range;
    if (ReferenceRange(doc, note, range))
        PlaceCaret(doc, after ? range.End : range.Start, nullptr);
}

void CaretToText(TDoc &doc, ObjectHandle note)
{
    TTextRange range;
    if (GetFieldRange(doc, note, range))
        PlaceCaret(doc, range.Start, nullptr);
}

// Notes must not be empty and must follow the order of their references. With the caret between
// the references of B and C, Previous is B and both Next and Current are C; exactly at the start
// of B, Previous is A, Current B and Next C.
void FindByReferences(TDoc &doc, const std::vector<ObjectHandle> &notes, bool goTo,
                      NeighbourNotes &out)
{
    const TTextPos caret = doc.Caret;
    // Defaults for the ends: before the first reference Previous stays the first note, and after
    // the last one Next stays the last.
    out.Previous = notes.front();
    out.Next = notes.back();
    bool nextFound = false;
    for (size_t i = 0; i < notes.size(); ++i) {
        TTextRange range;
        if (!ReferenceRange(doc, notes[i], range))
            continue;
        const int order = ComparePos(range.Start, caret);
        if (order < 0)
            out.Previous = notes[i];
        else if (order == 0)
            out.Current = notes[i];
        else if (!nextFound) {
            out.Next = notes[i];
            nextFound = true;
        }
    }
    if (out.Current != kNoHandle)
        return;
    out.Current = out.Next;
    TTextRange before;
    // Just behind a reference, Go to means that note and not the one that follows.
    if (goTo && out.Previous != out.Current && ReferenceRange(doc, out.Previous, before) &&
        ComparePos(before.End, caret) == 0)
        out.Current = out.Previous;
}

} // namespace

bool FindNeighbourNotes(TDoc &doc, uint8_t story, bool goTo, NeighbourNotes &out)
{
    out = {};
    const std::vector<ObjectHandle> notes = CollectNotes(doc, story);
    if (notes.empty())
        return false;
    out.InStory = doc.StoryOfPar(doc.Caret.Par) == story;
    if (!out.InStory) {
        FindByReferences(doc, notes, goTo, out);
        return true;
    }
    const ObjectHandle holding = FindFieldAt(doc, doc.Caret, fkNote);
    size_t i = 0;
    while (i < notes.size() && notes[i] != holding)
        ++i;
    // A caret in the story but in none of its notes is treated as being in the first.
    if (i == notes.size())
        i = 0;
    out.Current = notes[i];
    // At either end the note is its own neighbour, so the caret goes to that note again.
    out.Previous = notes[i > 0 ? i - 1 : i];
    out.Next = notes[i + 1 < notes.size() ? i + 1 : i];
    return true;
}

// Go to crosses between text and reference, while Previous and Next stay on the side where the
// caret is.
void MoveToNote(TDoc &doc, uint8_t story, NoteMove move)
{
    NeighbourNotes notes;
    if (!FindNeighbourNotes(doc, story, move == NoteMove::GoTo, notes))
        return;
    if (move == NoteMove::GoTo) {
        if (notes.InStory)
            CaretToReference(doc, notes.Current, false);
        else
            CaretToText(doc, notes.Current);
        return;
    }
    const ObjectHandle target = move == NoteMove::Previous ? notes.Previous : notes.Next;
    if (notes.InStory)
        CaretToText(doc, target);
    else
        CaretToReference(doc, target, false);
}

void SwitchNoteAndReference(TDoc &doc, uint8_t story)
{
    for (ObjectHandle note : SelectedNotes(doc)) {
        if (StoryOfNote(doc, note) != story)
            continue;
        if (doc.StoryOfPar(doc.Caret.Par) == story)
            CaretToReference(doc, note, false);
        else
            CaretToText(doc, note);
        return;
    }
}

std::vector<ObjectHandle> SelectedNoteParts(TDoc &doc, uint8_t story, bool texts)
{
    std::vector<ObjectHandle> parts;
    for (ObjectHandle note : SelectedNotes(doc)) {
        if (story != 0 && StoryOfNote(doc, note) != story)
            continue;
        // A note whose reference cannot be found adds nothing when references are asked for.
        const ObjectHandle part = texts ? note : ReferenceOfNote(doc, note);
        if (part != kNoHandle)
            parts.push_back(part);
    }
    return parts;
}

SelectedNoteCounts CountSelectedNotes(TDoc &doc)
{
    SelectedNoteCounts counts;
    for (ObjectHandle note : SelectedNotes(doc))
        ++(StoryOfNote(doc, note) == spEndnotes ? counts.Endnotes : counts.Footnotes);
    return counts;
}

bool LeaveNoteForReference(TDoc &doc)
{
    if (!doc.IsNotePar(doc.Caret.Par))
        return false;
    const ObjectHandle note = FindFieldAt(doc, doc.Caret, fkNote);
    // If no note field is found at the caret it stays put, yet the result is still true.
    if (note != kNoHandle)
        CaretToReference(doc, note, true);
    return true;
}
