/*
 * Turns text ranges into the figures of TDocStatistics. The selection or the main text becomes a
 * fragment; one StatisticsCounter walks its ranges paragraph by paragraph, and Finish copies the
 * collected counts into the result. Because the counter lives through all ranges, it can recognise
 * a page, line, word or sentence that two neighbouring ranges share and count it once. Two state
 * flags of the document decide which steps run.
 */
#include "document/DocumentStatistics.h"

#include "document/DocumentLayout.h"
#include "document/OperationProgress.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/view/CollapsedHeadings.h"
#include "document/words/WordUnits.h"
#include "embedded/UITextIds.h"
#include "foundation/text/CharClasses.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

bool IsLetter(char16_t c)
{
    return !(c >= u'0' && c <= u'9') && !IsWordSeparator(c);
}

// A pair recorded unless it equals the last one recorded.
class PairCount
{
public:
    // Compares with the previous pair alone, so repeats must arrive together: (3,0), (3,0), (4,0)
    // counts 2, while (3,0), (4,0), (3,0) counts 3. The count_ test keeps a first pair of (0,0)
    // from being taken for the initial last_.
    void Record(int32_t a, int32_t b)
    {
        if (count_ > 0 && last_ == std::make_pair(a, b))
            return;
        last_ = {a, b};
        ++count_;
    }
    int32_t Count() const { return count_; }

private:
    std::pair<int32_t, int32_t> last_{};
    int32_t count_ = 0;
};

class StatisticsCounter
{
public:
    StatisticsCounter(TDoc &doc, TDocStatistics &out)
        : doc_(doc), out_(out), words_(doc, nullptr, WordUnits::TextKeeping::WhileReading),
          wordsOnly_(doc.StateFlag(sfCountWordsOnly)),
          structure_(!wordsOnly_ && !doc.StateFlag(sfCountWithoutStructure))
    {
    }

    void CountPages(const TTextRange &range);
    void CountParagraph(int32_t p, int32_t from, int32_t to);
    void Finish();

private:
    void CountWords(int32_t p, int32_t from, int32_t to);
    void CountCharacters(const std::u16string &text, int32_t from, int32_t to);
    void CountSentences(int32_t p, int32_t from, int32_t to, const std::u16string &text);
    void CountLines(int32_t p, int32_t from, int32_t to);

    TDoc &doc_;
    TDocStatistics &out_;
    WordUnits words_;
    // Declared before structure_, whose initializer reads it; members are initialized in
    // declaration order.
    bool wordsOnly_;
    bool structure_;
    int32_t lastPage_ = -1;
    PairCount paragraphs_, lines_, words2_, sentences_;
    int32_t wordPar_ = -1, wordEnd_ = 0; // the extent of the last word recorded
    std::set<int32_t> tables_;           // by first paragraph
};

void StatisticsCounter::CountPages(const TTextRange &range)
{
    if (wordsOnly_ || !HasDocumentLayout())
        return;
    CollapsedHeadings collapsed(doc_);
    TTextPos start{}, end{};
    collapsed.MoveOutOfCollapsed(range.Start, start);
    collapsed.MoveOutOfCollapsed(range.End, end);
    GetCaretAndView().LocatePosition(doc_, start);
    GetCaretAndView().LocatePosition(doc_, end);
    // A page shared with the previous range is skipped: pages 2 to 4 followed by 4 to 5 add 3 and
    // then 1.
    for (int32_t page = start.Page; page <= end.Page; ++page)
        if (page != lastPage_) {
            lastPage_ = page;
            ++out_.Pages;
        }
}

void StatisticsCounter::CountParagraph(int32_t p, int32_t from, int32_t to)
{
    if (IsRowEndPar(doc_, p) || IsParInMergedCell(doc_, p))
        return;
    TPar &par = *doc_.ParagraphAt(p);
    std::u16string text;
    {
        ScopedPlainText plain(par);
        text.assign(plain.Text(), par.Length());
    }
    if (structure_) {
        paragraphs_.Record(p, 0);
        CountLines(p, from, to);
        if (IsParInTable(doc_, p)) {
            TTextRange table{};
            GetTableRange(doc_, p, table);
            // Paragraphs of one table yield the same first paragraph, so the set keeps one entry
            // for it.
            tables_.insert(table.Start.Par);
        }
        CountSentences(p, from, to, text);
    }
    CountWords(p, from, to);
    CountCharacters(text, from, to);
}

void StatisticsCounter::CountLines(int32_t p, int32_t from, int32_t to)
{
    const TPar &par = *doc_.ParagraphAt(p);
    const int32_t first = std::max(par.FindLine(from, INT32_MAX, false), 0);
    // The end is exclusive, so offsets 10 to 25 look up the lines of 10 and 24.
    const int32_t last = std::max(par.FindLine(std::max(from, to - 1), INT32_MAX, false), first);
    for (int32_t line = first; line <= last; ++line)
        lines_.Record(p, line);
}

void StatisticsCounter::CountWords(int32_t p, int32_t from, int32_t to)
{
    const int32_t last = doc_.ParagraphAt(p)->Length() - 1;
    TTextPos pos{p, from};
    while (pos.Par == p && pos.Offset < to && pos.Offset < last) {
        const TTextRun word = words_.GetWordAt(pos);
        if (word.Length > 0) {
            // A word starting before the end of the last one is the same or overlapping text and
            // can only lengthen the extent. After a word at 0 of length 5, one at 3 of length 6
            // moves wordEnd_ to 9 and adds nothing.
            if (wordPar_ == p && word.Offset < wordEnd_) {
                wordEnd_ = std::max(wordEnd_, word.Offset + word.Length);
            } else if (wordsOnly_) {
                ++out_.Words;
                wordPar_ = p;
                wordEnd_ = word.Offset + word.Length;
            } else {
                words2_.Record(p, word.Offset);
                wordPar_ = p;
                wordEnd_ = word.Offset + word.Length;
            }
        }
        const TTextPos next = words_.NextWordStart(pos);
        // Stops on leaving the paragraph, and also when the position did not advance, which would
        // loop forever.
        if (next.Par != p || next.Offset <= pos.Offset)
            break;
        pos = next;
    }
}

void StatisticsCounter::CountCharacters(const std::u16string &text, int32_t from, int32_t to)
{
    // Codes below 32, such as a tab, count as nothing unless they are the object character or one
    // of the two non-breaking characters.
    for (int32_t i = from; i < to && i < static_cast<int32_t>(text.size()); ++i) {
        const char16_t c = text[i];
        if (c == kObjectChar) {
            if (!wordsOnly_)
                ++out_.Pictures;
        } else if (c == scNonBreakingSpace || c == scNonBreakingHyphen || c >= 32) {
            ++out_.CharsWithSpaces;
            if (!IsBlankChar(c))
                ++out_.CharsWithoutSpaces;
        }
    }
}

void StatisticsCounter::CountSentences(int32_t p, int32_t from, int32_t to,
                                       const std::u16string &text)
{
    int32_t pos = from;
    while (pos < to) {
        // The sentence may begin before pos; it is recorded by its own start, so two ranges inside
        // one sentence count it once.
        const TTextRange sentence = words_.GetSentenceAt({p, pos});
        if (sentence.Start.Par != p || sentence.Start.Offset >= to)
            break;
        const int32_t end =
            sentence.End.Par == p ? sentence.End.Offset : static_cast<int32_t>(text.size());
        const auto first = text.begin() + sentence.Start.Offset;
        const auto last = text.begin() +
                          std::clamp(end, sentence.Start.Offset, static_cast<int32_t>(text.size()));
        // A stretch of digits alone, such as 2024, is not counted as a sentence but is still
        // stepped over.
        if (std::any_of(first, last, IsLetter))
            sentences_.Record(p, sentence.Start.Offset);
        const TTextPos next = words_.NextWordStart({p, std::max(end, pos)});
        if (next.Par != p || next.Offset <= pos)
            break;
        pos = next.Offset;
    }
}

// Must run after the last paragraph: until then these counts exist only in the counter. Kinds that
// were not collected come out as 0.
void StatisticsCounter::Finish()
{
    if (!wordsOnly_)
        out_.Words = words2_.Count();
    out_.Sentences = sentences_.Count();
    out_.Paragraphs = paragraphs_.Count();
    out_.Lines = lines_.Count();
    out_.Tables = static_cast<int32_t>(tables_.size());
}

// Adds to out, so it has to run after the reset in ComputeFragmentStatistics. A reference whose
// kind has SecondCounter set counts as an endnote, otherwise as a footnote.
void CountNotes(TDoc &doc, const TCompoundFragment &fragment, TDocStatistics &out)
{
    std::vector<ObjectHandle> references;
    CollectFieldsOfRanges(doc, &fragment, *fragment.GetRange(0), fkNoteReference, 255, references);
    for (ObjectHandle reference : references)
        ++(doc.KindOfNoteReference(reference).SecondCounter ? out.Endnotes : out.Footnotes);
}

} // namespace

void ComputeStatistics(TDoc &doc, bool showProgress, TDocStatistics &out)
{
    if (HasSelection(doc)) {
        std::unique_ptr<TCompoundFragment> selection = CloneFragment(doc.Selection());
        ComputeFragmentStatistics(doc, *selection, showProgress, out);
        ReleaseFragment(std::move(selection));
        return;
    }
    TTextRange main{};
    MakeMainTextRange(doc, main);
    std::unique_ptr<TCompoundFragment> whole = FragmentFromRange(main);
    ComputeFragmentStatistics(doc, *whole, showProgress, out);
    ReleaseFragment(std::move(whole));
}

void ComputeFragmentStatistics(TDoc &doc, const TCompoundFragment &fragment, bool showProgress,
                               TDocStatistics &out)
{
    const bool wordsOnly = doc.StateFlag(sfCountWordsOnly);
    // Page and line lookups depend on the layout, so pagination comes before the counting.
    if (!wordsOnly && HasDocumentLayout())
        GetLayoutRebuild().PaginateAll(doc);
    // This clears FileSize too, so a caller has to set that afterwards.
    out = TDocStatistics{};
    // The fragment must hold at least one range.
    const int32_t firstPar = fragment.GetRange(0)->Start.Par;
    OperationProgress &meter = GetOperationProgress();
    if (showProgress)
        meter.BeginProgress(fragment.Active()->End.Par - firstPar + 1, kTextPreparingStatistics,
                            "");
    StatisticsCounter counter(doc, out);
    for (int32_t r = 0; r < fragment.Count(); ++r) {
        const TTextRange &range = *fragment.GetRange(r);
        counter.CountPages(range);
        for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
            if (showProgress)
                meter.SetProgress(p - firstPar);
            // A range from (4,10) to (6,3) gives paragraph 4 from 10 to its length, 5 whole, and 6
            // from 0 to 3. A range ending at offset 0 leaves nothing of its last paragraph, which
            // is then skipped.
            const int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
            const int32_t to = p == range.End.Par ? range.End.Offset : doc.ParagraphAt(p)->Length();
            if (from < to)
                counter.CountParagraph(p, from, to);
        }
    }
    counter.Finish();
    if (!wordsOnly)
        CountNotes(doc, fragment, out);
    out.Format = doc.Format();
    if (showProgress)
        meter.EndProgress();
}
