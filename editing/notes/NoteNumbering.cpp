/*
 * Numbers footnotes and endnotes in two separate passes, each with its own counter and its own
 * section settings. Only marks whose text really changed are reported, two paragraphs for each.
 */
#include "editing/notes/NoteNumbering.h"

#include "document/fields/DocumentFields.h"
#include "document/fields/FieldResults.h"
#include "editing/notes/NoteOrder.h"

namespace {

void NumberStory(TDoc &doc, TStoryPart story, const std::vector<NoteText> &notes,
                 std::vector<int32_t> &changed)
{
    const TSection *previous = nullptr;
    int32_t number = 1;
    for (const NoteText &note : notes) {
        TField *reference = doc.Field(note.referenceField);
        const TSection *section = note.referenced ? doc.SectionOfPar(note.reference.Par) : nullptr;
        if (!reference || !section)
            continue;
        const TNoteSettings &settings =
            story == spFootnotes ? section->Footnotes : section->Endnotes;
        // With start numbers 1 and 5 and three notes in each section, the second section gets 4 to
        // 6, or 5 to 7 if it restarts.
        if (!previous || (section != previous && settings.Restart == nrEachSection))
            number = settings.StartNumber;
        // Set before the skip below, so a note with a custom mark still opens its section.
        previous = section;
        // Numbers that start again on every page are given by the layout, which knows it.
        if (!(reference->NoteFlags & kNoteAutoNumbered) || settings.Restart == nrEachPage)
            continue;
        if (UpdateNoteMarkText(doc, *reference, *section, number)) {
            changed.push_back(note.reference.Par);
            changed.push_back(note.begin.Par);
        }
        ++number;
    }
}

} // namespace

std::vector<int32_t> NumberNotes(TDoc &doc)
{
    // Must come first: sections are looked up from the references' paragraphs.
    UpdateFieldPositions(doc);
    std::vector<int32_t> changed;
    const auto notes = NotesOfBothStories(doc);
    NumberStory(doc, spFootnotes, notes[0], changed);
    NumberStory(doc, spEndnotes, notes[1], changed);
    return changed;
}
