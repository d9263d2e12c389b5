/*
 * Writes footnotes and endnotes in three stages that share Markers.Notes. While the main text is
 * written, DocBeginNoteReference records the CP, numbering flag and marker of each reference whose
 * note exists. DocWriteNoteStory then writes the note texts in that order and collects their
 * starts, and DocWriteNotePlcfs turns both sets of CPs into tables. InNoteReference switches the
 * reference style on and off around references and note marks.
 */
#include "wordformats/doc/DocWriteNotes.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "wordformats/doc/DocFib.h"

namespace {

// The CP after the terminating paragraph mark that the last text entry stands for.
constexpr int32_t kTextPlcOverhang = 3;

// What differs between the two kinds. The array below is indexed by note class, so its rows have
// to stand in the order of the class values.
struct NoteStory
{
    TStoryPart story;
    TDocStory length;
    TDocFibBlock references;
    TDocFibBlock texts;
};
// By note class.
constexpr NoteStory kNoteStories[] = {
    {spFootnotes, dsFootnotes, fbPlcffndRef, fbPlcffndTxt},
    {spEndnotes, dsEndnotes, fbPlcfendRef, fbPlcfendTxt},
};

bool NoteRange(TDoc &doc, const TField &reference, TTextRange &range)
{
    return doc.Field(reference.Note) != nullptr && GetFieldRange(doc, reference.Note, range);
}

} // namespace

void DocBeginNoteReference(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker,
                           const TField &reference)
{
    TTextRange range;
    // A reference whose note is gone is written as its text.
    if (writer.Markers.Story != spMain || !NoteRange(writer.Doc, reference, range))
        return;
    const bool endnote = writer.Doc.Field(reference.Note)->Type == kEndnoteClass;
    TDocNoteBuffers &notes = writer.Markers.Notes[endnote ? kEndnoteClass : kFootnoteClass];
    // These three vectors grow together; the tables rely on the same index meaning the same note
    // in each.
    notes.ReferenceCps.push_back(writer.Cp());
    notes.AutoNumbered.push_back((reference.NoteFlags & kNoteAutoNumbered) ? 1 : 0);
    notes.Notes.push_back(marker);
    // The pending run is flushed before the flag changes, so the text ahead of the reference keeps
    // its own style.
    DocFlushCharRun(writer, group);
    writer.Markers.InNoteReference = true;
    writer.Markers.EndnoteReference = endnote;
}

void DocBeginNoteMark(TDocWriter &writer, TStyleGroup &group, int32_t par)
{
    DocFlushCharRun(writer, group);
    writer.Markers.InNoteReference = true;
    writer.Markers.EndnoteReference = writer.Doc.StoryOfPar(par) == spEndnotes;
}

void DocEndNoteReference(TDocWriter &writer, TStyleGroup &group)
{
    // Flushed while the flag is still set, so the reference's characters get the reference style.
    // For a reference that was not recorded the flag is already false and this merely splits the
    // run.
    DocFlushCharRun(writer, group);
    writer.Markers.InNoteReference = false;
}

bool DocWriteNoteStory(TDocWriter &writer, uint8_t noteClass)
{
    TDocNoteBuffers &notes = writer.Markers.Notes[noteClass];
    if (notes.Notes.empty())
        return false;
    TDoc &doc = writer.Doc;
    const NoteStory &story = kNoteStories[noteClass];
    // With the story no longer spMain, a reference inside a note records nothing, so notes.Notes
    // cannot grow during the loop below.
    writer.Markers.Story = story.story;
    int32_t total = 0;
    for (ObjectHandle marker : notes.Notes) {
        // Recorded even when the note's range cannot be found, which leaves an empty entry and
        // keeps texts and references aligned.
        notes.TextCps.push_back(total);
        TTextRange range;
        if (NoteRange(doc, *doc.Field(marker), range))
            total += DocWriteTextRange(writer, range);
    }
    // Notes of 10 and 5 CPs give the entries 0, 10, 15 and 18, and a story length of 16 with the
    // closing mark.
    notes.TextCps.push_back(total);
    DocWriteExtraParagraphMark(writer, doc.StoryLastPar(story.story));
    notes.TextCps.push_back(total + kTextPlcOverhang);
    writer.SetFib32(DocFibStoryOffset(story.length), static_cast<uint32_t>(total + 1));
    writer.Markers.StoryCpBase += total + 1;
    return true;
}

void DocWriteNotePlcfs(TDocWriter &writer)
{
    // The closing CP is made from story lengths in the FIB, so those stories have to be written
    // first.
    const auto last = static_cast<int32_t>(writer.Fib32(DocFibStoryOffset(dsMain)) +
                                           writer.Fib32(DocFibStoryOffset(dsFootnotes)) +
                                           writer.Fib32(DocFibStoryOffset(dsHeaders)) + 1);
    for (uint8_t noteClass : {kFootnoteClass, kEndnoteClass}) {
        const TDocNoteBuffers &notes = writer.Markers.Notes[noteClass];
        if (notes.Notes.empty())
            continue;
        std::string references;
        DocPutCps(references, notes.ReferenceCps);
        PutLong(references, static_cast<uint32_t>(last));
        for (uint16_t automatic : notes.AutoNumbered)
            PutWord(references, automatic);
        std::string texts;
        DocPutCps(texts, notes.TextCps);
        DocWriteTableBlock(writer, DocFibBlockOffset(kNoteStories[noteClass].references),
                           references);
        DocWriteTableBlock(writer, DocFibBlockOffset(kNoteStories[noteClass].texts), texts);
    }
}
