/*
 * Answers which notes the selection, the caret or a whole note story touches. Reference fields and
 * note text fields are both reduced to the note text field by NoteOfField, so a note reached from
 * either side is the same handle and AddOnce lists it once. The story of a paragraph decides
 * whether a position is treated as note text or as main text.
 */
#include "document/notes/NoteSelection.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"

#include <algorithm>

namespace {

bool IsNoteStory(TStoryPart story)
{
    return story == spFootnotes || story == spEndnotes;
}

void AddOnce(std::vector<ObjectHandle> &list, ObjectHandle note)
{
    if (note != kNoHandle && std::find(list.begin(), list.end(), note) == list.end())
        list.push_back(note);
}

TTextPos StartOf(TDoc &doc, ObjectHandle note)
{
    TTextRange range;
    GetFieldRange(doc, note, range);
    return range.Start;
}

} // namespace

ObjectHandle NoteOfField(const TDoc &doc, ObjectHandle field)
{
    const TField *f = doc.Field(field);
    if (!f)
        return kNoHandle;
    if (f->Kind == fkNote)
        return field;
    return f->Kind == fkNoteReference ? f->Note : kNoHandle;
}

bool RangeSpansNotes(TDoc &doc, const TTextRange &range)
{
    if (!IsNoteStory(doc.StoryOfPar(range.Start.Par)))
        return false;
    // Only the start's story is checked above; an end outside any note finds a different field or
    // none and so counts as spanning.
    return FindFieldAt(doc, range.Start, fkNote) != FindFieldAt(doc, range.End, fkNote);
}

bool IsNotesSelection(const TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (selection.Count() == 0)
        return IsNoteStory(doc.StoryOfPar(doc.Caret.Par));
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (IsNoteStory(doc.StoryOfPar(selection.GetRange(i)->Start.Par)))
            return true;
    }
    return false;
}

std::vector<ObjectHandle> CollectNotes(TDoc &doc, uint8_t story)
{
    std::vector<ObjectHandle> notes;
    const auto part = static_cast<TStoryPart>(story);
    if (!IsNoteStory(part) || doc.StoryCount(part) == 0)
        return notes;
    for (int32_t i = doc.StoryFirstPar(part); i <= doc.StoryLastPar(part);) {
        const ObjectHandle note = FindFieldAt(doc, {i, 0, 0, 0}, fkNote);
        TTextRange range;
        // A paragraph whose start lies in no note is stepped over singly, so stray paragraphs
        // between notes don't end the search.
        if (note == kNoHandle || !GetFieldRange(doc, note, range)) {
            ++i;
            continue;
        }
        AddOnce(notes, note);
        // Continues after the note's last paragraph: a note over paragraphs 4 to 6 found at 4
        // gives max(4, 6) + 1 = 7. The max keeps the loop moving forward whatever end is reported.
        i = std::max(i, range.End.Par) + 1;
    }
    return notes;
}

std::vector<ObjectHandle> SelectedNotes(TDoc &doc)
{
    std::vector<ObjectHandle> notes;
    const TCompoundFragment &selection = doc.Selection();
    std::vector<TTextRange> ranges;
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (!IsRangeEmpty(*selection.GetRange(i)))
            ranges.push_back(*selection.GetRange(i));
    }
    // Empty ranges were dropped above, so a selection made only of them is answered from the
    // caret.
    if (ranges.empty()) {
        if (IsNoteStory(doc.StoryOfPar(doc.Caret.Par)))
            AddOnce(notes, FindFieldAt(doc, doc.Caret, fkNote));
        else
            AddOnce(notes, NoteOfField(doc, FindFieldAt(doc, doc.Caret, fkNoteReference)));
        return notes;
    }
    for (const TTextRange &range : ranges) {
        std::vector<ObjectHandle> found;
        CollectFieldsOfRanges(doc, nullptr, range, fkNoteReference, kAnyFieldType, found);
        CollectFieldsOfRanges(doc, nullptr, range, fkNote, kAnyFieldType, found);
        for (ObjectHandle field : found)
            AddOnce(notes, NoteOfField(doc, field));
    }
    // References are collected before note texts and ranges may stand in any order, so the list is
    // sorted by where the note texts start.
    std::sort(notes.begin(), notes.end(), [&doc](ObjectHandle a, ObjectHandle b) {
        return ComparePos(StartOf(doc, a), StartOf(doc, b)) < 0;
    });
    return notes;
}
