/*
 * Numbers the footnotes and then the endnotes, each story with its own count, and returns the
 * paragraphs whose mark text changed. Field positions are updated first because the notes are
 * found through them.
 */
#include "editing/NoteNumbering.h"

#include "document/DocumentFields.h"
#include "document/FieldResults.h"
#include "editing/NoteOrder.h"

namespace {

constexpr uint8_t kRestartEachSection = 1;

void NumberStory(TDoc &doc, TStoryPart story, std::vector<int32_t> &changed)
{
    const TSection *previous = nullptr;
    int32_t number = 1;
    for (const NoteText &note : NotesOf(doc, story)) {
        TField *reference = doc.Field(note.referenceField);
        const TSection *section = note.referenced ? doc.SectionOfPar(note.reference.Par) : nullptr;
        if (!reference || !section)
            continue;
        const TNoteSettings &settings =
            story == spFootnotes ? section->Footnotes : section->Endnotes;
        // The first note takes its section's start number; later sections restart only if set to.
        // Three notes, then a section restarting at 5, give 1, 2, 3, 5.
        if (!previous || (section != previous && settings.Restart == kRestartEachSection))
            number = settings.StartNumber;
        previous = section;
        // A note with its own mark uses up no number.
        if (!(reference->NoteFlags & kNoteAutoNumbered))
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
    UpdateFieldPositions(doc);
    std::vector<int32_t> changed;
    for (TStoryPart story : {spFootnotes, spEndnotes}) {
        if (doc.StoryCount(story) > 0)
            NumberStory(doc, story, changed);
    }
    return changed;
}
