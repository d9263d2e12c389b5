/*
 * Runs the spellcheck that asks the user about each problem. RunCheck notes the selection, lets
 * CheckDocument choose the spans and reports at the end; SpellcheckRun walks a span paragraph by
 * paragraph and carries out the answers. Replacements change text lengths, so ends of ranges are
 * passed back and reused instead of the old offsets. One SpellcheckRun serves all the spans of a
 * pass, gathering the counts and the stop flag that the steps consult before going on.
 */
#include "proofing/InteractiveSpellcheck.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "proofing/LanguageChoice.h"
#include "proofing/SpellWordReplacement.h"
#include "proofing/TSpellcheckManager.h"

#include <QString>

#include <algorithm>

const char16_t kSpellRemainderQuestion[] =
    u"Quillmar has finished checking the current selection. Would you like to spellcheck the "
    u"remainder of this document?";
const char16_t kSpellHeaderFooterRemainderQuestion[] =
    u"Quillmar has finished checking the current selection. Would you like to spellcheck the "
    u"remainder of this header/footer?";
const char16_t kSpellHeadersFootersQuestion[] =
    u"Quillmar has finished checking the body of this document. Would you like to spellcheck "
    u"its headers and footers now?";
const char16_t kSpellOtherHeadersFootersQuestion[] =
    u"Quillmar has finished checking the active header/footer. Would you like to spellcheck "
    u"the other headers/footers of this document now?";
const char16_t kSpellNoLanguageText[] =
    u"No specific language coding could be found for any fragment of this document.\rPlease "
    u"specify which language you wish Quillmar to use.";
// Appended to the closing message, hence the leading breaks.
const char16_t kSpellNoLanguageCaution[] =
    u"\r\rCaution! All text fragments with no specific language coding have been skipped over "
    u"by the spellchecker.\rIf you wish Quillmar to check over such uncoded fragments of text, "
    u"please select them first, then apply the appropriate language coding to them.\rLaunch "
    u"spellchecking again.";

namespace {

TTextPos StoryStart(const TDoc &doc, TStoryPart story)
{
    return {doc.StoryFirstPar(story), 0};
}

TTextPos StoryEnd(TDoc &doc, TStoryPart story)
{
    const int32_t last = doc.StoryLastPar(story);
    // The offset is the paragraph's full length, so the whole last paragraph lies in the span.
    return {last, doc.ParagraphAt(last)->Length()};
}

bool Before(const TTextPos &a, const TTextPos &b)
{
    return a.Par < b.Par || (a.Par == b.Par && a.Offset < b.Offset);
}

// Where the doubled word's first copy starts: before the blanks and the word before it.
int32_t DoubledStart(const WideString &text, const SpellWord &word)
{
    // In "the the" the second word starts at 4 with length 3: one blank back gives 3, and the
    // word's length back gives 0. The first copy is taken to be as long as the second.
    int32_t start = word.Start;
    while (start > 0 && text[static_cast<size_t>(start - 1)] == u' ')
        --start;
    return std::max(start - word.Length, 0);
}

// One pass over any number of spans. The caller reads Result between spans to see whether the user
// has stopped.
class SpellcheckRun
{
public:
    SpellcheckRun(TDoc &doc, TSpellcheckManager &manager, InteractiveSpellcheckUi &ui)
        : doc_(doc), manager_(manager), ui_(ui)
    {
    }

    // Checks [from, to) paragraph by paragraph; where it ended (it moves with changes).
    TTextPos CheckSpan(TTextPos from, TTextPos to)
    {
        for (int32_t par = from.Par; par <= to.Par && !result_.Stopped; ++par) {
            const int32_t start = par == from.Par ? from.Offset : 0;
            // The length is read when the paragraph's turn comes, so it is the current one.
            int32_t end = par == to.Par ? to.Offset : doc_.ParagraphAt(par)->Length();
            end = CheckParagraph(par, start, end);
            // Only changes in the last paragraph move the span's end: two characters gained there
            // turn an end of 40 into 42.
            if (par == to.Par)
                to.Offset = end;
        }
        return to;
    }

    InteractiveSpellcheckResult &Result() { return result_; }

private:
    // The paragraph's problems from offset from to end asked about in turn; its words
    // counted afterwards. Where the range ends after the changes made.
    int32_t CheckParagraph(int32_t par, int32_t from, int32_t end)
    {
        // The search starts at the word before from (for doubled words); a word handled
        // already, or standing before the range, ends there and is passed over.
        int32_t handled = from;
        // from moves on with every answer, while the count below needs the whole range.
        const int32_t start = from;
        OfferMissingCheckers(par, from, end);
        while (!result_.Stopped) {
            // Read anew each turn, because an answer may have changed the paragraph and the old
            // offsets would no longer fit.
            const SpellParagraph text = ReadSpellParagraph(*doc_.ParagraphAt(par));
            const SpellWord word =
                manager_.FindProblem(text, from, SpellProblem::Misspelling, handled);
            if (word.Length == 0 || word.Start >= end)
                break;
            const int32_t length = doc_.ParagraphAt(par)->Length();
            from = handled = Answer(par, text, word);
            // The range's end follows the change in length: replacing 3 letters with 5 moves an
            // end of 20 to 22. Without this, words near the end would be missed or words behind it
            // included.
            end += doc_.ParagraphAt(par)->Length() - length;
        }
        // Counting runs over the final text, so corrected words count in their new form. It also
        // happens after a stop.
        const SpellRangeResult counted =
            manager_.CheckParagraph(*doc_.ParagraphAt(par), start, end);
        result_.Words += counted.Words;
        result_.WithoutLanguage += counted.WithoutLanguage;
        return end;
    }

    // Each language of the range without a spell checker, the first time the run meets it:
    // its word selected, the download offered.
    void OfferMissingCheckers(int32_t par, int32_t from, int32_t end)
    {
        int32_t at = from;
        while (true) {
            const SpellParagraph text = ReadSpellParagraph(*doc_.ParagraphAt(par));
            const SpellWord word = manager_.FindProblem(text, at, SpellProblem::NoChecker, at);
            if (word.Length == 0 || word.Start >= end)
                return;
            // Moved past the word before the test below, so a language already offered cannot hold
            // the loop in place.
            at = word.Start + word.Length;
            if (std::find(offered_.begin(), offered_.end(), word.Language) != offered_.end())
                continue;
            offered_.push_back(word.Language);
            DocSelection(doc_).SelectInPar(par, word.Start, word.Length, 0);
            (void)ui_.OfferSpellchecker(word.Language);
        }
    }

    // Asks about the word and carries out the answer; where the check goes on.
    int32_t Answer(int32_t par, const SpellParagraph &text, const SpellWord &word)
    {
        const int32_t after = word.Start + word.Length;
        // The word is judged again with its suggestions and its checker; if it is not misspelled
        // after all, or has no checker, the search goes on behind it.
        CaretWordState state = manager_.CheckWordAtCaret(text, word.Start);
        if (!state.Misspelled || state.Checker == nullptr)
            return after;
        DocSelection(doc_).SelectInPar(par, word.Start, word.Length, 0);
        WideString replacement;
        std::vector<WideString> listed;
        // Stays at change for a word on the change list, which is then replaced without a
        // question.
        TSpellAnswer answer = kSpellChange;
        if (state.Checker->CheckWord(word.Text, false, &listed) == kWordOnChangeList &&
            !listed.empty()) {
            replacement = listed.front();
        } else {
            // The proposal is the first suggestion, or the word itself when there are none.
            SpellingProblem problem{word.Text, state.Doubled, state.Suggestions,
                                    state.Suggestions.empty() ? word.Text
                                                              : state.Suggestions.front()};
            // For a doubled word the proposal is the word once, so accepting it leaves a single
            // copy.
            if (state.Doubled)
                problem.Proposed = word.Text;
            answer = ui_.AskWord(*state.Checker, problem, replacement);
        }
        if (answer == kSpellStop) {
            result_.Stopped = true;
            return after;
        }
        // Any answer but change or stop leaves the text alone, and the check goes on behind the
        // word.
        if (answer != kSpellChange)
            return after;
        // For a doubled word both copies and the blanks between are replaced: in "the the" that is
        // 7 characters from 0.
        const int32_t start = state.Doubled ? DoubledStart(text.Text, word) : word.Start;
        ReplaceSpellWord(doc_, par, start, after - start, replacement);
        ++result_.Changes;
        // The check goes on behind the replacement, so the new text is not asked about itself.
        return start + static_cast<int32_t>(replacement.size());
    }

    TDoc &doc_;
    TSpellcheckManager &manager_;
    InteractiveSpellcheckUi &ui_;
    InteractiveSpellcheckResult result_;
    // Kept across spans, so a language is offered once in a pass, even if it appears again in the
    // headers.
    std::vector<int32_t> offered_; // languages without a spell checker met so far
};

// The body (or the header or footer being edited) from the selection or the caret, the
// rest of it when so answered, then the headers and footers when so answered.
void CheckDocument(TDoc &doc, SpellcheckRun &run, InteractiveSpellcheckUi &ui, bool singleWord)
{
    const TCompoundFragment &selection = doc.Selection();
    // Everything needed from the selection is taken before the first span runs, because the run
    // selects words itself and so alters it.
    const bool selected = !IsFragmentEmpty(&selection);
    const TTextPos caret = doc.Caret;
    const TStoryPart story =
        doc.StoryOfPar(selected ? selection.GetRange(0)->Start.Par : caret.Par);
    const bool inHeaderFooter = story == spHeadersFooters;
    const TTextPos storyStart = StoryStart(doc, story);
    TTextPos from = selected ? selection.GetRange(0)->Start : caret;
    // A selection of several ranges is checked from the first one's start to the last one's end,
    // including text between them.
    TTextPos to = selected ? selection.GetRange(selection.Count() - 1)->End : StoryEnd(doc, story);
    to = run.CheckSpan(from, to);
    if (singleWord || run.Result().Stopped)
        return;
    // Without a selection the rest is checked unasked; it is then only the part before the caret.
    const bool rest = !selected || ui.Confirm(inHeaderFooter ? kSpellHeaderFooterRemainderQuestion
                                                             : kSpellRemainderQuestion);
    if (rest) {
        // to already includes the shifts from replacements, so the check resumes where the
        // selection now ends.
        if (selected)
            to = run.CheckSpan(to, StoryEnd(doc, story));
        // Last comes the text before the starting point, which is empty when the check began at
        // the story's start.
        if (!run.Result().Stopped && Before(storyStart, from))
            run.CheckSpan(storyStart, from);
    }
    if (run.Result().Stopped || doc.StoryCount(spHeadersFooters) == 0)
        return;
    if (inHeaderFooter && doc.StoryCount(spHeadersFooters) == 1)
        return;
    if (ui.Confirm(inHeaderFooter ? kSpellOtherHeadersFootersQuestion
                                  : kSpellHeadersFootersQuestion))
        run.CheckSpan(StoryStart(doc, spHeadersFooters), StoryEnd(doc, spHeadersFooters));
}

// The selection or caret as it was, within the text as it is now.
void RestoreSelection(TDoc &doc, const TTextRange &span)
{
    const auto clamp = [&doc](TTextPos pos) {
        // The paragraph is clamped first because the offset's limit depends on it. An offset of 12
        // in a paragraph now 9 long becomes 9. The document must have at least one paragraph.
        pos.Par = std::clamp(pos.Par, 0, doc.ParagraphCount() - 1);
        pos.Offset = std::clamp(pos.Offset, 0, doc.ParagraphAt(pos.Par)->Length());
        return pos;
    };
    const TTextPos start = clamp(span.Start);
    const TTextPos end = clamp(span.End);
    DocSelection(doc).SetSelection(start.Par, start.Offset, end.Par, end.Offset, 0);
}

// Declared ahead so that the public function can call it.
InteractiveSpellcheckResult RunCheck(TDoc &doc, TSpellcheckManager &manager,
                                     InteractiveSpellcheckUi &ui, bool singleWord,
                                     bool languageGiven);

} // namespace

InteractiveSpellcheckResult RunInteractiveSpellcheck(TDoc &doc, TSpellcheckManager &manager,
                                                     InteractiveSpellcheckUi &ui, bool singleWord)
{
    // The user has not yet been asked for a language, so this pass may still ask.
    return RunCheck(doc, manager, ui, singleWord, false);
}

namespace {

InteractiveSpellcheckResult RunCheck(TDoc &doc, TSpellcheckManager &manager,
                                     InteractiveSpellcheckUi &ui, bool singleWord,
                                     bool languageGiven)
{
    const TTextPos caret = doc.Caret;
    const bool selected = !IsFragmentEmpty(&doc.Selection());
    // Copied as positions, since the live selection changes during the run.
    const TTextRange span =
        selected ? TTextRange{doc.Selection().GetRange(0)->Start,
                              doc.Selection().GetRange(doc.Selection().Count() - 1)->End}
                 : TTextRange{caret, caret};
    SpellcheckRun run(doc, manager, ui);
    CheckDocument(doc, run, ui, singleWord);
    // Cleared before any return, a stop included, so replacements made without asking last no
    // longer than one pass.
    for (const auto &checker : manager.Spellcheckers())
        checker->ClearChangeList();
    const InteractiveSpellcheckResult result = run.Result();
    // These two endings show no message and leave the selection where the check put it.
    if (singleWord || result.Stopped)
        return result;
    // Asked once: a language that did not take (text that keeps none) ends the run.
    if (!languageGiven && result.Words > 0 && result.Words == result.WithoutLanguage) {
        // Nothing could be checked: the text is given a language and checked again.
        ui.Tell(kSpellNoLanguageText);
        const std::optional<int32_t> language = ui.ChooseLanguage();
        // Declining to choose a language ends the run without the closing message.
        if (!language)
            return result;
        // The language is applied to the selection, so without one the caret's whole story is
        // selected for it.
        if (!selected) {
            const TStoryPart story = doc.StoryOfPar(caret.Par);
            const TTextPos start = StoryStart(doc, story);
            const TTextPos end = StoryEnd(doc, story);
            DocSelection(doc).SetSelection(start.Par, start.Offset, end.Par, end.Offset, 0);
        }
        ApplyLanguageToSelection(doc, *language);
        // Back to a bare caret, so the second pass starts from there and does not ask about the
        // remainder of a selection.
        if (!selected)
            DocSelection(doc).SelectInPar(caret.Par, caret.Offset, 0, 0);
        // The last argument keeps the second pass from asking for a language again, so there are
        // at most two passes. Word counts come from the second one alone, while changes are added
        // up.
        InteractiveSpellcheckResult again = RunCheck(doc, manager, ui, false, true);
        again.Changes += result.Changes;
        return again;
    }
    // The span dates from before the replacements, so its ends are fitted to the present text.
    RestoreSelection(doc, span);
    WideString text = u"Spellchecking complete.\r" +
                      QString::number(result.Changes).toStdU16String() + u" change(s) made.";
    if (result.WithoutLanguage > 0)
        text += kSpellNoLanguageCaution;
    ui.Tell(text);
    return result;
}

} // namespace
