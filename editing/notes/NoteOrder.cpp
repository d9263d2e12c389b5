/*
 * Collects the notes of the footnote and endnote stories and moves their paragraphs into the order
 * of their references. One walk over the document's fields pairs note texts with references;
 * ReorderStory then sorts a copy of that list and turns the difference into recorded paragraph
 * moves. The walk relies on current field positions, so ReorderNotes updates them before it
 * handles a story.
 */
#include "editing/notes/NoteOrder.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/TMoveParsOperation.h"
#include "editing/text/TextEditStateFlags.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Notes without a reference sort last. Two of them compare as equal, so the stable sort leaves
// them in text order.
bool ReferenceBefore(const NoteText &a, const NoteText &b)
{
    if (a.referenced != b.referenced)
        return a.referenced;
    return a.referenced && ComparePos(a.reference, b.reference) < 0;
}

} // namespace

std::array<std::vector<NoteText>, 2> NotesOfBothStories(TDoc &doc)
{
    TFieldRegistry &registry = doc.FieldRegistry();
    std::map<ObjectHandle, std::pair<TTextPos, ObjectHandle>> references;
    std::array<std::vector<NoteText>, 2> stories;
    for (ObjectHandle handle : registry.Fields()) {
        const TField *field = doc.Field(handle);
        const FieldPlace *place = registry.FindPlace(handle);
        if (!field || !place)
            continue;
        const TStoryPart story = doc.StoryOfPar(place->Begin.Par);
        // If two references name the same note, the one walked later wins.
        if (field->Kind == fkNoteReference && field->Note != kNoHandle)
            references[field->Note] = {place->Begin, handle};
        else if (field->Kind == fkNote && (story == spFootnotes || story == spEndnotes))
            stories[story == spFootnotes ? 0 : 1].push_back(
                {handle, place->Begin, place->End.Par - place->Begin.Par + 1});
    }
    for (std::vector<NoteText> &notes : stories) {
        std::sort(notes.begin(), notes.end(), [](const NoteText &a, const NoteText &b) {
            return ComparePos(a.begin, b.begin) < 0;
        });
        for (NoteText &note : notes) {
            auto it = references.find(note.note);
            note.referenced = it != references.end();
            if (note.referenced) {
                note.reference = it->second.first;
                note.referenceField = it->second.second;
            }
        }
    }
    return stories;
}

std::vector<NoteText> NotesOf(TDoc &doc, TStoryPart story)
{
    return std::move(NotesOfBothStories(doc)[story == spFootnotes ? 0 : 1]);
}

namespace {

void ReorderStory(TDoc &doc, TStoryPart story)
{
    std::vector<NoteText> current = NotesOf(doc, story);
    if (current.size() < 2)
        return;
    std::vector<NoteText> wanted = current;
    std::stable_sort(wanted.begin(), wanted.end(), ReferenceBefore);
    // Positions are counted from the first note by parCount, so the fields need not be walked
    // again after a move.
    int32_t placed = current.front().begin.Par;
    for (size_t i = 0; i < wanted.size(); ++i) {
        size_t j = i;
        while (current[j].note != wanted[i].note)
            ++j;
        if (j != i) {
            // With notes of 1, 2 and 1 paragraphs from paragraph 10, bringing the third to the
            // front gives source 10 + 1 + 2 = 13 and target 10.
            int32_t source = placed;
            for (size_t k = i; k < j; ++k)
                source += current[k].parCount;
            auto record = std::make_unique<TMoveParsOperation>(&doc);
            record->Source = source;
            record->Count = current[j].parCount;
            record->Target = placed;
            record->Execute();
            AddSubOperation(doc, std::move(record));
            // The list repeats the move just made in the document; otherwise the next source would
            // be counted from the old order.
            NoteText moved = current[j];
            current.erase(current.begin() + static_cast<std::ptrdiff_t>(j));
            current.insert(current.begin() + static_cast<std::ptrdiff_t>(i), moved);
        }
        placed += current[i].parCount;
    }
}

} // namespace

void ReorderNotes(TDoc &doc)
{
    if (doc.FieldRegistry().FixupDepth > 0 || doc.StateFlag(sfNoNoteReordering))
        return;
    for (TStoryPart story : {spFootnotes, spEndnotes}) {
        if (doc.StoryCount(story) == 0)
            continue;
        // Done per story, since moves in the footnotes can shift the positions the endnotes are
        // read with.
        UpdateFieldPositions(doc);
        ReorderStory(doc, story);
    }
}
