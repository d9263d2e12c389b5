/*
 * Walks the paragraphs of the selection or story and asks, for each line end that would split a
 * word, where the optional hyphen should go. A trial layout finds the split, the word around it
 * becomes a question without its optional hyphens, and the answer is turned back into paragraph
 * offsets for deleting and typing. The paragraph is laid out anew for every question, so each
 * answer influences the lines that are probed after it. Two kinds of offset are in use: ProbedWord
 * counts in the paragraph, while questions and answers count in the bare word.
 */
#include "editing/ManualHyphenation.h"

#include "document/EditFollowUps.h"
#include "document/OperationDispatcher.h"
#include "document/TInlineCode.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "editing/CaretPlacement.h"
#include "editing/InsertionOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/Typing.h"
#include "layout/HyphenationEngine.h"
#include "layout/lines/TLine.h"
#include "platform/Unicode.h"

#include <QChar>

#include <algorithm>

namespace {

constexpr char16_t kSoftHyphen = 0x00AD;

struct ProbedWord
{
    int32_t Start = 0; // paragraph offsets
    int32_t End = 0;
    int32_t Split = 0; // the offset the layout broke the line at
    int32_t Line = 0;
};

// An optional hyphen counts as part of the word, so a word that already holds some is found whole.
// Both apostrophe forms count too, which keeps a word such as "don't" in one piece.
bool IsWordChar(char16_t ch)
{
    return ch == scOptionalHyphen || QChar(ch).isLetterOrNumber() || ch == u'\'' || ch == 0x2019;
}

int32_t TextWidthOf(TDoc &doc, int32_t par)
{
    const TSection *section = doc.PageSetupSectionOf(par);
    return section ? section->PageSetup.TextWidth : 0;
}

// The probe: lays the paragraph out with automatic hyphenation on and finds the first
// line from fromLine on that ends inside a word.
bool ProbeParagraph(TDoc &doc, int32_t index, int32_t fromLine, const THyphenationSettings &options,
                    ProbedWord &word)
{
    TPar &par = *doc.ParagraphAt(index);
    // The probe's lines are set aside again: the pages keep the lines they hold.
    TParSnapshot placed;
    // The snapshot must be taken before the layout is reset and restored on every path, found or
    // not. Whatever is needed from the probe's lines is copied into word before that.
    par.SaveSnapshot(placed);
    const THyphenationSettings saved = doc.Hyphenation;
    // The document's settings are swapped only for the length of the layout call, with automatic
    // hyphenation forced on whatever the options say. They are put back at once, so the swap is
    // never recorded as a change.
    doc.Hyphenation = options;
    doc.Hyphenation.Automatic = 1;
    par.ResetLayout(true, TextWidthOf(doc, index));
    doc.Hyphenation = saved;
    bool found = false;
    const std::vector<TLine *> &lines = par.Lines();
    for (int32_t i = fromLine; i < int32_t(lines.size()) && !found; ++i) {
        if (!(lines[size_t(i)]->Flags & kLineEndsAtHyphenPoint))
            continue;
        word.Line = i;
        // The offset just behind the line's last character: a line starting at 40 with 12
        // characters gives 52, the first character of the next line.
        word.Split = lines[size_t(i)]->StartOffset + lines[size_t(i)]->Length;
        found = true;
    }
    par.RestoreSnapshot(placed);
    if (!found)
        return false;
    const char16_t *text = par.GetPlainText();
    // The split lies inside the word, so its ends are found by walking outwards from there in both
    // directions, stopping at the paragraph's limits.
    word.Start = word.Split;
    while (word.Start > 0 && IsWordChar(text[word.Start - 1]))
        --word.Start;
    word.End = word.Split;
    while (word.End < par.Length() && IsWordChar(text[word.End]))
        ++word.End;
    return word.End > word.Start;
}

HyphenationQuestion QuestionFor(TDoc &doc, int32_t index, const ProbedWord &probed)
{
    HyphenationQuestion question;
    const char16_t *text = doc.ParagraphAt(index)->GetPlainText();
    // Positions are noted as the count of characters collected so far, which leaves optional
    // hyphens out. For "hy-phen" with an optional hyphen at the dash, Start 10 and Split 13, the
    // hyphen at 12 gives Existing 2, and offset 13 gives Suggested 2 as well.
    for (int32_t at = probed.Start; at < probed.End; ++at) {
        if (at == probed.Split)
            question.Suggested = int32_t(question.Word.size());
        if (text[at] == scOptionalHyphen)
            question.Existing.push_back(int32_t(question.Word.size()));
        else
            question.Word.push_back(text[at]);
    }
    TCharAttrs format;
    GetCharFormatAt(doc, {index, probed.Start + 1, 0, 0}, format);
    question.Points = GetHyphenationEngine().BreakPoints(question.Word, format[caLanguage]);
    return question;
}

// Runs a request under the name of the hyphenation options operation instead of the request's own.
template <OperationRequest Request> void Chained(TDoc &doc, Request request)
{
    PerformChained(doc, OperationCodeInfo(ocChangeHyphenationOptions)->Name, request);
}

// Removes the word's optional hyphens and puts the chosen one in; each its own step.
void ApplyAnswer(TDoc &doc, int32_t index, const ProbedWord &probed, const HyphenationQuestion &q,
                 const HyphenationAnswer &answer)
{
    // Goes from the last hyphen to the first, so the offsets of those still to be removed stay
    // valid. Existing leaves hyphens out of its counts, so the hyphens standing before each one
    // are added back: with Existing 2 and 5 the deletions are at Start + 6 and then Start + 2.
    for (auto it = q.Existing.rbegin(); it != q.Existing.rend(); ++it) {
        const int32_t removedBefore = int32_t(it - q.Existing.rbegin());
        const int32_t at = probed.Start + *it + int32_t(q.Existing.size()) - 1 - removedBefore;
        Chained(doc, TDeleteTextRequest{.Start = {index, at, 0, 0}, .End = {index, at + 1, 0, 0}});
    }
    // A split at or outside the word's ends puts no hyphen in, but the old ones are already gone
    // by now. An answer of -1 therefore clears the word of optional hyphens.
    if (answer.SplitAt <= 0 || answer.SplitAt >= int32_t(q.Word.size()))
        return;
    // With the old hyphens removed, an offset in the bare word is also an offset from Start, so no
    // correction is needed.
    PlaceCaret(doc, {index, probed.Start + answer.SplitAt, 0, 0}, nullptr);
    TMemory typed;
    typed.Append(&kSoftHyphen, sizeof kSoftHyphen);
    Chained(doc, TTypeTextRequest{&typed});
}

// Paragraphs the user cannot see are not asked about: those in collapsed text and those in cells
// merged away into another.
bool IsHiddenPar(TDoc &doc, DocSelection &selection, int32_t index)
{
    if (selection.Collapsed.IsParHidden(index))
        return true;
    const TTableRow *row = IsParInTable(doc, index) ? GetTableRow(doc, index) : nullptr;
    return row && IsMergedAwayCell(*row, GetCellIndex(doc, index));
}

std::vector<TTextRange> RangesToHyphenate(const TDoc &doc)
{
    // The ranges are copied because the run selects each word it asks about and so replaces the
    // selection it started from.
    std::vector<TTextRange> ranges;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (!IsRangeEmpty(*selection.GetRange(i)))
            ranges.push_back(*selection.GetRange(i));
    }
    if (ranges.empty()) {
        const TStoryPart story = doc.StoryOfPar(doc.Caret.Par);
        TTextRange whole{};
        MakeRange(doc.StoryFirstPar(story), 0, doc.StoryLastPar(story), 0, whole);
        ranges.push_back(whole);
    }
    return ranges;
}

// Background spell checking stays off while the layout probes and the user is asked.
class BackgroundSpellingPause
{
public:
    // Keeps the earlier state the call returns, so the destructor turns checking on again only
    // where it was on before.
    BackgroundSpellingPause() : wasOn_(GetEditFollowUps().SetBackgroundSpelling(false)) {}
    ~BackgroundSpellingPause()
    {
        if (wasOn_)
            GetEditFollowUps().SetBackgroundSpelling(true);
    }
    BackgroundSpellingPause(const BackgroundSpellingPause &) = delete;
    BackgroundSpellingPause &operator=(const BackgroundSpellingPause &) = delete;

private:
    bool wasOn_;
};

} // namespace

HyphenationRunResult RunHyphenation(TDoc &doc, const THyphenationSettings &options,
                                    ManualHyphenationDialog &dialog)
{
    HyphenationRunResult result;
    const BackgroundSpellingPause pause;
    // The options are applied first as an operation of their own, so they stay in force even when
    // the user cancels at the first word.
    Perform(doc, TChangeHyphenationOptionsRequest{&options});
    DocSelection selection(doc);
    for (const TTextRange &range : RangesToHyphenate(doc)) {
        // Only the paragraph indexes of a range are used: a range that starts or ends inside a
        // paragraph covers all of it. Answers change characters within a paragraph, so the indexes
        // hold for the whole run.
        for (int32_t index = range.Start.Par; index <= range.End.Par; ++index) {
            if (IsHiddenPar(doc, selection, index))
                continue;
            if (doc.ParagraphAt(index)->Attrs().NoHyphenation) {
                ++result.Skipped;
                continue;
            }
            ProbedWord probed;
            for (int32_t line = 0; ProbeParagraph(doc, index, line, options, probed);
                 line = probed.Line + 1) {
                const HyphenationQuestion question = QuestionFor(doc, index, probed);
                TTextRange word;
                MakeParRange(index, probed.Start, probed.End, word);
                // Selects the word, with the caret at its end, before the dialog asks about it.
                PlaceCaret(doc, word.End, &word);
                const HyphenationAnswer answer = dialog.Ask(question);
                if (!answer.Ok) {
                    result.Cancelled = true;
                    return result;
                }
                ApplyAnswer(doc, index, probed, question, answer);
            }
        }
    }
    return result;
}

WideString HyphenationDoneMessage(int32_t skipped)
{
    const WideString done = u"Hyphenation is complete.";
    if (skipped == 0)
        return done;
    return done + u"\r\rQuillmar skipped over " + platform::Utf8ToWide(std::to_string(skipped)) +
           u" paragraph(s) which had the \"Do not hyphenate\" attribute set. If you now want to "
           u"hyphenate these paragraphs either automatically or manually, you must first toggle "
           u"the \"Do not hyphenate\" attribute off for these paragraphs (\"Format | "
           u"Paragraph...\" dialog, \"Line and Page Breaks\" tab).";
}
