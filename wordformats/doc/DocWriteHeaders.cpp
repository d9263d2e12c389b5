/*
 * Writes the note separators and the sections' headers and footers as one story, and later the
 * table of its entry boundaries. DocWriteHeaderStory first decides whether there is anything to
 * write, then writes the separators, the section entries and a closing paragraph mark, while the
 * boundaries collect in Markers.HeaderCps relative to the story's start. It ends by storing the
 * story's length in the FIB and moving StoryCpBase past it. DocWritePlcfHdd serialises the
 * collected boundaries, so it has to follow the story.
 */
#include "wordformats/doc/DocWriteHeaders.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldResults.h"
#include "files/SaveStateFlags.h"
#include "files/WriterToolkit.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocWriteProps.h"
#include "wordformats/doc/DocWriteText.h"

namespace {

constexpr char16_t kParagraphMark = 13;
constexpr int kSeparatorEntries = 7; // the seventh starts the sections' stories
constexpr int kEntriesPerNoteKind = 3;
constexpr uint8_t kFootnoteSeparatorBit = 1;
constexpr uint8_t kEndnoteSeparatorBit = 2;
constexpr uint8_t kDefaultSeparators = kFootnoteSeparatorBit | kEndnoteSeparatorBit;
constexpr int kSeparatorMarks = 2;

// The sections whose headers and footers go with the saved range.
std::vector<TSection *> SectionsEndingInRange(TDocWriter &writer)
{
    TDoc &doc = writer.Doc;
    const TTextRange &range = writer.Context.Options.Range;
    std::vector<TSection *> sections;
    for (TSection *section : doc.SectionsInRange(range))
        if (EndsBeforeRangeEnd(doc, *section, range))
            sections.push_back(section);
    return sections;
}

// An empty header counts in a section that starts after the range's first paragraph, because Word
// lets a zero-length entry take over the previous section's header. Leaving it out would make that
// header reappear.
bool IsEntryWritten(TDocWriter &writer, const TSection &section, int slot)
{
    const ObjectHandle marker = section.HeaderFooter[slot];
    return marker != kNoHandle && (!IsEmptyHeaderFooter(marker, writer.Context) ||
                                   section.FirstPar > writer.Context.Options.Range.Start.Par);
}

bool HasStory(TDocWriter &writer, const std::vector<TSection *> &sections)
{
    if (writer.Doc.NoteSeparators != kDefaultSeparators)
        return true;
    for (const TSection *section : sections)
        for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot)
            if (IsEntryWritten(writer, *section, slot))
                return true;
    return false;
}

int32_t StoryCp(const TDocWriter &writer)
{
    return writer.Cp() - writer.Markers.StoryCpBase;
}

// A separator of the program's own: paragraph marks of the default format.
void WriteDefaultSeparator(TDocWriter &writer)
{
    TParAttrs attrs;
    ClearParAttrs(attrs);
    // The style is set explicitly after the clearing, so the marks refer to style 0 rather than to
    // no style.
    SetParAttr(attrs, pfStyle, 0);
    const std::string papx = DocBuildPapx(writer, attrs, false);
    for (int i = 0; i < kSeparatorMarks; ++i) {
        const uint32_t start = writer.TextEnd;
        DocWriteUnit(writer, kParagraphMark);
        writer.Papx.AddRun(start, writer.TextEnd, papx);
        writer.Chpx.AddRun(start, writer.TextEnd, {});
    }
}

void WriteSeparators(TDocWriter &writer)
{
    const uint8_t separators = writer.Doc.NoteSeparators;
    for (int entry = 0; entry < kSeparatorEntries; ++entry) {
        // The start is recorded before the content, so an entry whose bit is set stays empty and
        // shares its CP with the next. With just the footnote bit set the seven starts are 0, 0,
        // 0, 0, 2, 4, 6.
        writer.Markers.HeaderCps.push_back(StoryCp(writer));
        const uint8_t bit =
            entry < kEntriesPerNoteKind ? kFootnoteSeparatorBit : kEndnoteSeparatorBit;
        if (entry < 2 * kEntriesPerNoteKind && !(separators & bit))
            WriteDefaultSeparator(writer);
    }
}

void WriteSectionEntries(TDocWriter &writer, const TSection &section)
{
    TDoc &doc = writer.Doc;
    for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot) {
        TTextRange range;
        if (IsEntryWritten(writer, section, slot) &&
            GetFieldRange(doc, section.HeaderFooter[slot], range)) {
            DocWriteTextRange(writer, range);
            DocWriteExtraParagraphMark(writer, range.End.Par);
        }
        // This is the slot's end and the next slot's start; the first slot's start came from
        // WriteSeparators. It is recorded for an unwritten slot too, since an entry is found by
        // its place in the list.
        writer.Markers.HeaderCps.push_back(StoryCp(writer));
    }
}

} // namespace

bool DocWriteHeaderStory(TDocWriter &writer)
{
    TDoc &doc = writer.Doc;
    if (doc.StateFlag(sfSavingSelection) && doc.EditedHeaderFooter != kNoHandle)
        return false;
    const std::vector<TSection *> sections = SectionsEndingInRange(writer);
    if (!HasStory(writer, sections))
        return false;
    // Set before any text is written, because marker handling depends on the story: note
    // references, for one, are recorded in the main text alone.
    writer.Markers.Story = spHeadersFooters;
    WriteSeparators(writer);
    for (const TSection *section : sections)
        WriteSectionEntries(writer, *section);
    // The closing mark is given the last header paragraph, or the range's last paragraph when the
    // document has no header paragraphs and the story consists of separators.
    const bool hasHeaders = doc.StoryCount(spHeadersFooters) > 0;
    DocWriteExtraParagraphMark(writer, hasHeaders ? doc.StoryLastPar(spHeadersFooters)
                                                  : writer.Context.Options.Range.End.Par);
    // The length includes the closing mark and has to be taken before StoryCpBase moves, after
    // which StoryCp would give 0.
    const int32_t count = StoryCp(writer);
    writer.Markers.HeaderCps.push_back(count);
    writer.SetFib32(DocFibStoryOffset(dsHeaders), static_cast<uint32_t>(count));
    writer.Markers.StoryCpBase += count;
    return true;
}

void DocWritePlcfHdd(TDocWriter &writer)
{
    const std::vector<int32_t> &cps = writer.Markers.HeaderCps;
    if (cps.empty())
        return;
    std::string plc;
    DocPutCps(plc, cps);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbPlcfHdd), plc);
}
