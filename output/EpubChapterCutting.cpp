// The document is never edited for the cutting: a break that stands inside a paragraph is
// read as starting the next one.
#include "output/EpubChapterCutting.h"

#include "document/ParDisplayText.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "output/EpubNumbers.h"

#include <cstdio>

using epub_numbers::Num;

namespace epub_cutting {

bool HasNotes(const TDoc &doc)
{
    return doc.StoryCount(spFootnotes) > 0 || doc.StoryCount(spEndnotes) > 0;
}

// Levels count from the document's smallest heading number: with MinHeading 1, a heading 2 has
// level 1. The value 9 means no heading, and paragraphs in tables get it too, so a heading inside
// a table does not start a chapter.
int32_t HeadingLevel(const TEpubRun &run, int32_t p)
{
    if (IsParInTable(run.Doc, p))
        return 9;
    const int32_t number = EpubHeadingNumber(run.Doc, p);
    return number == 0 ? 9 : number - run.MinHeading;
}

// The "#" stands in the name both while cutting, as a bare placeholder, and afterwards in
// "002.html#ncx17", so the test holds at every stage.
bool IsMerged(const TEpubChapter &entry)
{
    return entry.Name.find('#') != AnsiString::npos;
}

namespace {

constexpr char16_t kPageBreakChar = 8;
constexpr char16_t kColumnBreakChar = 6;

AnsiString Format3(int32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", n);
    return text;
}

// True for a table paragraph that follows another of the same table. The cutting loops use it to
// keep a table in one piece, even past the size limit.
bool InTableAfterFirst(const TDoc &doc, int32_t p)
{
    return p > 0 && IsParInTable(doc, p) && IsParInTable(doc, p - 1) && InSameTable(doc, p - 1, p);
}

bool IsFullPageShape(const TEpubRun &run, ObjectHandle handle)
{
    const TShape *shape = run.Doc.Shape(handle);
    return shape && !shape->IsHorizontalRule() &&
           (shape->Props.FitToTextWidth || run.FullPageShapes.count(handle) > 0);
}

bool IsFullPagePicturePar(const TEpubRun &run, int32_t p)
{
    // Only the first character is examined: the picture must open a main text paragraph outside
    // tables.
    const TPar &par = *run.Doc.ParagraphAt(p);
    if (run.Doc.StoryOfPar(p) != spMain || IsParInTable(run.Doc, p) || par.Length() < 2 ||
        par.CharAt(0) != kObjectChar)
        return false;
    return IsFullPageShape(run, run.Doc.ShapeAtPos({p, 0}));
}

// The last character before the paragraph mark is a page break (a break the preparation
// would have made start a paragraph of its own).
bool EndsWithPageBreak(const TPar &par)
{
    return par.Length() > 2 && par.CharAt(par.Length() - 2) == kPageBreakChar;
}

// Tells whether a page break forces paragraph p into a new file. The break may lie in p itself, in
// the paragraph before it, or in the section that ended there. Merging asks the same question
// again, so these breaks also survive it.
bool StartsNewPage(const TEpubRun &run, int32_t p)
{
    const TDoc &doc = run.Doc;
    if (InTableAfterFirst(doc, p))
        return false;
    const TPar &par = *doc.ParagraphAt(p);
    const TStoryPart story = doc.StoryOfPar(p);
    // The first paragraph of a story has no predecessor in that story, so the checks on the
    // previous paragraph are skipped for it.
    const bool storyFirst = p == doc.StoryFirstPar(story);
    if (GetParAttr(par.Attrs(), pfPageBreakBefore) == 1)
        return true;
    if (par.CharAt(0) == kColumnBreakChar)
        return true;
    // A paragraph of length 2 holds only the break and its mark, and then the next paragraph
    // starts the page. As the last of its story it has no next one, so it counts itself.
    if (par.CharAt(0) == kPageBreakChar && (par.Length() > 2 || p == doc.StoryLastPar(story)))
        return true;
    if (!storyFirst) {
        const TPar &prev = *doc.ParagraphAt(p - 1);
        if (prev.Length() == 2 && prev.CharAt(0) == kPageBreakChar)
            return true;
        if (EndsWithPageBreak(prev))
            return true;
        if (const TSection *section = doc.SectionEndedBy(p - 1)) {
            // The range test relies on the break kinds from sbNewPage to sbOddPage being
            // consecutive.
            const uint8_t kind = section->Format.BreakFlag;
            if (kind >= sbNewPage && kind <= sbOddPage)
                return true;
        }
    }
    // A heading that ends the main text of a document with notes stands apart, so that CutNotes
    // can take it as the heading of the notes.
    return HasNotes(doc) && p == doc.StoryLastPar(spMain) && EpubHeadingNumber(doc, p) != 0;
}

// Entries with a full-page picture keep a file to themselves. The second test covers a picture
// that FirstCut joined to a skipped paragraph before it. FullPagePars is filled by FirstCut, so
// the answer is valid only after it.
bool IsFixed(TEpubRun &run, const TEpubChapter &entry)
{
    const int32_t g = entry.FirstPar;
    if (run.FullPagePars.count(g))
        return true;
    return run.FullPagePars.count(g + 1) && IsEpubSkippedPar(run, g);
}

int64_t ParSize(const TDoc &doc, int32_t p)
{
    return doc.ParagraphAt(p)->Length();
}

// Splits the main text into the smallest entries, which later steps only join. An entry runs until
// the next heading, page start, full-page picture or the size limit. It takes at least one
// paragraph, so the loop moves on even when that paragraph alone exceeds the limit.
void FirstCut(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    const int32_t mainLast = doc.StoryLastPar(spMain);
    int32_t fileNumber = 0;
    int32_t s = 0;
    while (s <= mainLast) {
        TEpubChapter entry;
        entry.FirstPar = s;
        entry.Name = Format3(++fileNumber) + ".html";
        if (IsFullPagePicturePar(run, s)) {
            run.FullPagePars.insert(s);
            entry.Size = ParSize(doc, s);
            run.Chapters.push_back(entry);
            ++s;
            continue;
        }
        int64_t size = ParSize(doc, s);
        int32_t p = s + 1;
        while (p <= mainLast && HeadingLevel(run, p) == 9) {
            if (IsFullPagePicturePar(run, p) || StartsNewPage(run, p))
                break;
            // With a limit of 1000 and paragraphs of 600, 300 and 200, the first two make 900 and
            // the third would make 1100, so it opens the next entry. Inside a table this cut is
            // not allowed.
            if (size + ParSize(doc, p) > run.Limit &&
                (!IsParInTable(doc, p) || !InTableAfterFirst(doc, p)))
                break;
            size += ParSize(doc, p);
            ++p;
        }
        // A skipped paragraph alone before a full-page picture shares the picture's entry instead
        // of getting a file of its own.
        if (p == s + 1 && p <= mainLast && IsEpubSkippedPar(run, s) &&
            IsFullPagePicturePar(run, p)) {
            run.FullPagePars.insert(p);
            size += ParSize(doc, p);
            ++p;
        }
        entry.Size = size;
        // Only entries that open with a heading get a label here.
        if (HeadingLevel(run, s) != 9)
            entry.Label = GetParDisplayText(doc, s);
        run.Chapters.push_back(entry);
        s = p;
    }
}

// Marks the entry as part of the preceding file and notes its first paragraph as an anchor. Its
// size is kept, since the limit checks still add it up. The first entry must not be passed, as no
// file precedes it.
void Merge(TEpubRun &run, TEpubChapter &entry)
{
    if (!IsMerged(entry)) {
        entry.Name = "#";
        run.HeadingAnchors.insert(entry.FirstPar);
    }
}

void MergeHeadingPairs(TEpubRun &run)
{
    // Runs from the last entry down to index 1, so the first is left out.
    for (size_t k = run.Chapters.size(); k-- > 1;) {
        TEpubChapter &entry = run.Chapters[k];
        const int32_t g = entry.FirstPar;
        if (g == 0 || HeadingLevel(run, g) == 9 || HeadingLevel(run, g - 1) == 9)
            continue;
        // Only a deeper heading directly under a higher one joins it: level 1 after level 0 does,
        // two headings of the same level stay apart.
        if (HeadingLevel(run, g - 1) >= HeadingLevel(run, g))
            continue;
        if (IsFixed(run, entry) || IsFixed(run, run.Chapters[k - 1]) || StartsNewPage(run, g))
            continue;
        Merge(run, entry);
    }
}

void MergeChapters(TEpubRun &run)
{
    std::vector<TEpubChapter> &entries = run.Chapters;
    // Runs of entries that may share a file.
    std::vector<std::pair<size_t, size_t>> runs;
    // Each run is a half-open range of indexes. It ends before a fixed entry or one that starts a
    // new page; a fixed entry is a run by itself.
    for (size_t k = 0; k < entries.size();) {
        size_t end = k + 1;
        if (!IsFixed(run, entries[k]))
            while (end < entries.size() && !IsFixed(run, entries[end]) &&
                   !StartsNewPage(run, entries[end].FirstPar))
                ++end;
        runs.emplace_back(k, end);
        k = end;
    }
    auto total = [&](size_t a, size_t b) {
        int64_t sum = 0;
        for (size_t k = a; k < b; ++k)
            sum += entries[k].Size;
        return sum;
    };
    // If every run without a fixed entry fits the limit, each becomes one file and the finer
    // division below is not needed.
    bool allFit = true;
    for (auto [a, b] : runs)
        allFit = allFit && (IsFixed(run, entries[a]) || total(a, b) <= run.Limit);
    if (allFit) {
        for (auto [a, b] : runs)
            if (!IsFixed(run, entries[a]))
                for (size_t k = a + 1; k < b; ++k)
                    Merge(run, entries[k]);
        return;
    }
    auto isHeading = [&](size_t k) { return HeadingLevel(run, entries[k].FirstPar) != 9; };
    // Sub-runs: a heading entry and the following entries that are not level-0 headings.
    std::vector<std::pair<size_t, size_t>> subRuns;
    for (auto [a, b] : runs) {
        if (IsFixed(run, entries[a]))
            continue;
        // Heading levels 0, 1, 1, 0, 1 give the sub-runs 0 to 2 and 3 to 4. Body text ahead of the
        // first heading in a run joins none and keeps its own file.
        for (size_t k = a; k < b;) {
            if (!isHeading(k)) {
                ++k;
                continue;
            }
            size_t end = k + 1;
            while (end < b && HeadingLevel(run, entries[end].FirstPar) != 0)
                ++end;
            subRuns.emplace_back(k, end);
            k = end;
        }
    }
    // One sub-run over the limit is enough to send all of them through the step-by-step filling
    // below.
    bool subFit = true;
    for (auto [a, b] : subRuns)
        subFit = subFit && total(a, b) <= run.Limit;
    for (auto [a, b] : subRuns) {
        if (subFit) {
            for (size_t k = a + 1; k < b; ++k)
                Merge(run, entries[k]);
            continue;
        }
        int64_t running = entries[a].Size;
        for (size_t k = a + 1; k < b; ++k) {
            // An entry joined by MergeHeadingPairs stays joined even past the limit, so a heading
            // is not parted from its subheading.
            if (IsMerged(entries[k]) || running + entries[k].Size <= run.Limit) {
                running += entries[k].Size;
                Merge(run, entries[k]);
                continue;
            }
            // A heading that no longer fits opens the next file, and counting starts again from
            // its size: with a limit of 1000, 900 plus 300 gives a new file at 300.
            if (isHeading(k)) {
                running = entries[k].Size;
                continue;
            }
            // This body-text entry and those after it up to the next heading stay alone.
            while (k + 1 < b && !isHeading(k + 1))
                ++k;
            if (k + 1 < b)
                running = 0;
        }
    }
}

} // namespace

// Cuts first, joins next and names last, because the final file names depend on which entries were
// joined. The notes are cut separately, and CutNotes reads the last chapter left here.
void CutMainText(TEpubRun &run)
{
    FirstCut(run);
    MergeHeadingPairs(run);
    MergeChapters(run);
    // Joined entries left gaps in the first numbering, so the remaining files are counted afresh:
    // 001, #, 003 becomes 001, #, 002.
    int32_t number = 0;
    for (TEpubChapter &entry : run.Chapters)
        if (!IsMerged(entry))
            entry.Name = Format3(++number) + ".html";
    run.SoftSplits = 0;
    // Counts the entries after the first that begin without a page break or a full-page picture,
    // whether or not they were joined.
    for (size_t k = 1; k < run.Chapters.size(); ++k)
        if (!IsFixed(run, run.Chapters[k]) && !StartsNewPage(run, run.Chapters[k].FirstPar))
            ++run.SoftSplits;
    // A joined entry points into the latest file before it, such as "002.html#ncx17" for paragraph
    // 17. The first entry is never joined, so the file name is set before it is used.
    AnsiString file;
    for (TEpubChapter &entry : run.Chapters) {
        if (!IsMerged(entry))
            file = entry.Name;
        else
            entry.Name = file + "#ncx" + Num(entry.FirstPar);
    }
    // Text ahead of any heading leaves the first chapter unlabelled: it takes the book's title if
    // it is the only chapter, else the title page word.
    if (!run.Chapters.empty() && run.Chapters.front().Label.empty() && !IsEpubSkippedPar(run, 0)) {
        run.Chapters.front().Label =
            run.Chapters.size() == 1 ? run.Info.Title : TitlePageWord(run.Doc.GetMainLanguage());
    }
}

// Appends the note files after the main chapters, so it has to run after CutMainText.
void CutNotes(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    if (!HasNotes(doc))
        return;
    int32_t first = doc.StoryCount(spFootnotes) > 0 ? doc.StoryFirstPar(spFootnotes)
                                                    : doc.StoryFirstPar(spEndnotes);
    // Without endnotes behind the first note paragraph, the range ends with the footnotes.
    const int32_t last = doc.StoryLastPar(spEndnotes) >= first ? doc.StoryLastPar(spEndnotes)
                                                               : doc.StoryLastPar(spFootnotes);
    WideString label;
    if (!run.Chapters.empty() && !IsMerged(run.Chapters.back())) {
        const TEpubChapter &tail = run.Chapters.back();
        bool onlyHeadings = true;
        for (int32_t p = tail.FirstPar; p <= doc.StoryLastPar(spMain); ++p)
            onlyHeadings = onlyHeadings && EpubHeadingNumber(doc, p) != 0;
        // A last chapter made only of headings is the heading of the notes: it is removed and its
        // paragraphs and label open "notes.html". A sole chapter is left in place, so the main
        // text keeps a file.
        if (onlyHeadings && run.Chapters.size() > 1) {
            first = tail.FirstPar;
            label = tail.Label;
            run.Chapters.pop_back();
        }
    }
    int32_t number = 0;
    for (int32_t p = first; p <= last;) {
        TEpubChapter entry;
        entry.FirstPar = p;
        // The files are named notes.html, notes2.html, notes3.html and so on; only the first
        // carries the label.
        entry.Name = number == 0 ? AnsiString("notes.html") : "notes" + Num(number + 1) + ".html";
        entry.Label = number == 0 ? label : WideString();
        ++number;
        int64_t size = ParSize(doc, p);
        ++p;
        // The first paragraph is taken whatever its size, and a table that has begun is finished
        // even beyond the limit.
        while (p <= last && (size + ParSize(doc, p) <= run.Limit || InTableAfterFirst(doc, p))) {
            size += ParSize(doc, p);
            ++p;
        }
        entry.Size = size;
        run.Chapters.push_back(entry);
    }
}

} // namespace epub_cutting
