// Insertion and deletion of text that spans paragraphs.
#include "document/undo/TInsDelOperation.h"

#include "document/DocumentLayout.h"
#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"

#include <algorithm>

namespace {

// The store gives a paragraph's attributes only where they differ from the one before, so a
// paragraph without any takes those of its predecessor.
std::unique_ptr<TPar> ParFromStore(TDoc &doc, const TMemory &store, const StoredPar &stored,
                                   const TParAttrs &previous)
{
    std::unique_ptr<TPar> par = NewPar(doc);
    InsertParText(*par, 0, store.Data() + stored.TextStart, stored.TextEnd - stored.TextStart);
    par->Attrs() = stored.HasAttrs ? stored.Attrs : previous;
    return par;
}

// The last index is included, and may lie past the end of the document.
bool AnyInList(const TDoc &doc, int32_t first, int32_t last)
{
    for (int32_t i = first; i <= last && i < doc.ParagraphCount(); ++i) {
        if (doc.ParagraphAt(i)->Attrs().List != 0)
            return true;
    }
    return false;
}

} // namespace

// Paragraphs inserted after a story's last paragraph, such as a new note's text.
bool TInsDelOperation::AppendsToStory() const
{
    const auto story = static_cast<TStoryPart>(Story);
    // A story that starts at paragraph 10 and has 3 paragraphs is appended to at paragraph 13,
    // offset 0.
    return Start.Offset == 0 && Start.Par == Doc->StoryFirstPar(story) + Doc->StoryCount(story);
}

// Removing a story's paragraphs up to its end, which undoes the above.
bool TInsDelOperation::TakesStoryEnd() const
{
    const auto story = static_cast<TStoryPart>(Story);
    return Story != spMain && Start.Offset == 0 && End.Offset == 0 && Start.Par < End.Par &&
           End.Par == Doc->StoryFirstPar(story) + Doc->StoryCount(story);
}

bool TInsDelOperation::ReachesPastSection(int32_t lastPar, int32_t &sectionStart) const
{
    TDoc &doc = *Doc;
    // Set before the early returns, so the caller has a usable paragraph even when the answer is
    // false.
    sectionStart = Start.Par;
    if (Story != spMain)
        return false;
    doc.UpdateSectionRanges();
    TSection *section = doc.SectionOfPar(Start.Par);
    if (!section)
        return false;
    sectionStart = section->FirstPar;
    // If the section ends at paragraph 9, an edit up to 12 reaches past it, unless 9 is also the
    // last paragraph of the main text.
    return lastPar > section->LastPar && section->LastPar != doc.StoryLastPar(spMain);
}

void TInsDelOperation::InsertPars()
{
    TDoc &doc = *Doc;
    int32_t sectionStart = Start.Par;
    // Asked before the text changes, while the section ranges still describe the old paragraphs.
    bool reachesPast = ReachesPastSection(Start.Par + Breaks, sectionStart);
    bool sectionsMoved = ReattachObjects(true).Sections;
    std::vector<StoredPar> stored = SplitStoredPars(Store);
    if (Start.Par == doc.ParagraphCount() || AppendsToStory())
        AppendStoredPars(stored);
    else
        SplitStartPar(stored);
    // The stored pieces are only offsets into the store, so it can be emptied only when both ways
    // of inserting are done with it.
    Store.Clear();
    if (reachesPast || sectionsMoved)
        NoteChangedPar(doc, sectionStart);
    AfterParsChanged(Story == spMain && (reachesPast || sectionsMoved),
                     AnyInList(doc, Start.Par, Start.Par + Breaks));
}

// Adds whole paragraphs without touching an existing one, since there is no paragraph at the start
// position to split.
void TInsDelOperation::AppendStoredPars(const std::vector<StoredPar> &stored)
{
    TDoc &doc = *Doc;
    int32_t last = Start.Par - 1;
    NoteChangedPar(doc, last);
    TParAttrs previous = last >= 0 ? doc.ParagraphAt(last)->Attrs() : DefaultParAttrs();
    int32_t at = Start.Par;
    for (const StoredPar &par : stored) {
        // The piece after the last paragraph mark is not a paragraph of its own.
        if (!par.Ended)
            break;
        std::unique_ptr<TPar> added = ParFromStore(doc, Store, par, previous);
        previous = added->Attrs();
        doc.InsertParagraph(at++, static_cast<TStoryPart>(Story), std::move(added));
    }
    // End lies at the start of the paragraph after the added ones. Three paragraphs added at 13
    // give End 16, offset 0, which is what TakesStoryEnd looks for when this is undone.
    SetPos(at, 0, End);
}

// Splits the start paragraph around the content: "abcd" split after "ab", with a store of "X", a
// break and "Y", becomes "abX" and "Ycd".
void TInsDelOperation::SplitStartPar(const std::vector<StoredPar> &stored)
{
    TDoc &doc = *Doc;
    TPar &start = *doc.ParagraphAt(Start.Par);
    NoteChangedPar(doc, Start.Par);
    start.ResetLayout(false, 0);
    start.NormalizeCodes();
    Fields.clear();
    int32_t split = InsertionByteOffset(start, Start.Offset, Fields);
    // The start paragraph's mark ends up in the last new paragraph, with its format.
    std::unique_ptr<TPar> last = NewPar(doc);
    // Copied before the start paragraph's attributes are changed below, so the last paragraph
    // keeps the original ones, Collapsed included.
    last->Attrs() = start.Attrs();
    start.Attrs().Collapsed = 0;
    const TMemory &text = start.Text();
    // The tail goes in first and the stored rest is then put before it. Both happen while the
    // start paragraph still has its full text.
    InsertParText(*last, 0, text.Data() + split, text.Size() - split);
    const StoredPar &rest = stored.back();
    InsertParText(*last, 0, Store.Data() + rest.TextStart, rest.TextEnd - rest.TextStart);
    // Built apart, because text refers to the very memory that Assign replaces.
    TMemory head;
    head.Append(text.Data(), split);
    head.Append(Store.Data() + stored[0].TextStart, stored[0].TextEnd - stored[0].TextStart);
    start.MutableText().Assign(head);
    start.SetLength(CountCharPositions(head, 0, head.Size()));
    if (stored[0].HasAttrs)
        start.Attrs() = stored[0].Attrs;

    auto story = static_cast<TStoryPart>(doc.StoryOfPar(Start.Par));
    TParAttrs previous = start.Attrs();
    // First and last pieces are handled on their own. With four pieces, 1 and 2 go to Start.Par +
    // 1 and + 2, and the last paragraph to Start.Par + 3, so Breaks must be one less than the
    // number of pieces.
    for (size_t i = 1; i + 1 < stored.size(); ++i) {
        std::unique_ptr<TPar> middle = ParFromStore(doc, Store, stored[i], previous);
        previous = middle->Attrs();
        doc.InsertParagraph(Start.Par + static_cast<int32_t>(i), story, std::move(middle));
    }
    SetPos(Start.Par + Breaks, CountCharPositions(Store, rest.TextStart, rest.TextEnd), End);
    doc.InsertParagraph(End.Par, story, std::move(last));
}

void TInsDelOperation::DeletePars()
{
    TDoc &doc = *Doc;
    int32_t changedFrom = Start.Par;
    // This and the list check need the paragraphs that the cut is about to remove.
    bool reachesPast = ReachesPastSection(End.Par, changedFrom);
    NoteChangedPar(doc, changedFrom);
    bool listed = AnyInList(doc, Start.Par, End.Par);
    // Whole paragraphs go when nothing follows in the story that the start could be joined with.
    if (End.Par >= doc.ParagraphCount() || TakesStoryEnd())
        CutParsToDocumentEnd();
    else
        CutAndJoin();
    // Runs after the cut, which has just put the objects' codes into the store.
    bool sectionsMoved = ReattachObjects(false).Sections;
    AfterParsChanged(Story == spMain && (reachesPast || sectionsMoved), listed);
}

void TInsDelOperation::CutParsToDocumentEnd()
{
    TDoc &doc = *Doc;
    Store.Clear();
    const int32_t count = std::min(End.Par, doc.ParagraphCount());
    const TParAttrs *previous = Start.Par > 0 ? &doc.ParagraphAt(Start.Par - 1)->Attrs() : nullptr;
    // Storing and removing are separate loops, because previous points into a paragraph that must
    // still exist when the next one is compared with it.
    for (int32_t i = Start.Par; i < count; ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        AppendStoredPar(Store, par, previous);
        previous = &par.Attrs();
    }
    // Backwards, so that the indexes still to be removed do not shift.
    for (int32_t i = count - 1; i >= Start.Par; --i)
        doc.RemoveParagraph(i);
}

// Reverses SplitStartPar: the store receives the first paragraph's tail and format, the middle
// paragraphs and the last one's head, in that order. What is left of the last paragraph then joins
// the first.
void TInsDelOperation::CutAndJoin()
{
    TDoc &doc = *Doc;
    TPar &first = *doc.ParagraphAt(Start.Par);
    TPar &last = *doc.ParagraphAt(End.Par);
    first.NormalizeCodes();
    last.NormalizeCodes();
    int32_t from = CutStartByteOffset(first, Start.Offset);
    int32_t to = CutEndByteOffset(last, End.Offset);
    Store.Clear();
    TakeEndFormats(first, from, last, to);
    CutParText(first, from, first.Text().Size(), Fields, Store);
    AppendParFormatRecord(Store, first.Attrs());
    const TParAttrs *previous = &first.Attrs();
    for (int32_t i = Start.Par + 1; i < End.Par; ++i) {
        const TPar &middle = *doc.ParagraphAt(i);
        AppendStoredPar(Store, middle, previous);
        previous = &middle.Attrs();
    }
    TMemory codes;
    AppendCharFormatCodes(codes, endFormat_, &startFormat_);
    // Leaves in the last paragraph only the text that stays, which is appended behind the format
    // codes next.
    CutParText(last, 0, to, {}, Store);
    codes.AppendMemory(last.Text());
    InsertParText(first, first.Text().Size(), codes.Data(), codes.Size());
    // The surviving paragraph mark is the last one's, so its attributes win. The first paragraph's
    // own were stored above and must not be overwritten earlier, as the middle paragraphs are
    // compared with them.
    first.Attrs() = last.Attrs();
    first.Attrs().Collapsed = 0;
    first.ResetLayout(false, 0);
    // Only now may the last paragraph go, since its text and attributes were read up to here.
    for (int32_t i = End.Par; i > Start.Par; --i)
        doc.RemoveParagraph(i);
}

void TInsDelOperation::AfterParsChanged(bool rearrange, bool listed)
{
    TDoc &doc = *Doc;
    doc.SetStateFlag(sfSectionRangesStale, true);
    if (listed)
        doc.SetStateFlag(sfListLabelsStale, true);
    // Pages are arranged anew only when sections of the main text are affected and a layout
    // exists; the stale flags are raised in either case.
    if (rearrange && HasDocumentLayout()) {
        StateFlagScope scope(doc, {sfNoRepaint, sfCreating}, {sfShown});
        GetLayoutRebuild().ArrangePages(doc);
    }
    doc.SetStateFlags({sfStructureChanged, sfCollapsedRangesStale}, true);
}
