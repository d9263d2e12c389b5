/*
 * Connects documents with the spellcheck manager: it checks single runs, parts about to be painted
 * and, in short steps, the whole main text. The background check keeps its position and findings
 * in the document's Spelling state, so each call resumes where the last one stopped. That state
 * also decides which kind of problem ShowNextProblem looks for. The word still being typed is
 * handed to the manager by its offset, with -1 when there is none.
 */
#include "proofing/DocumentSpelling.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "editing/CaretPlacement.h"
#include "platform/TickCount.h"
#include "proofing/TSpellcheckManager.h"

#include <algorithm>

bool DocumentSpelling::CheckingAsYouType() const
{
    return (manager_.Options() & kScCheckAsYouType) != 0;
}

TSpellRun DocumentSpelling::WordAt(TDoc &doc, const TTextPos &pos)
{
    if (pos.Par < 0 || pos.Par >= doc.ParagraphCount())
        return {};
    const SpellWord word =
        manager_.GetWordAt(ReadSpellParagraph(*doc.ParagraphAt(pos.Par)), pos.Offset);
    // Addresses are not treated as words to check, so they give the same empty run as no word at
    // all.
    if (word.Length == 0 || word.Address)
        return {};
    return {pos.Par, word.Start, word.Length};
}

// The run's paragraph must exist, as it does in a non-empty run from WordAt.
void DocumentSpelling::CheckRun(TDoc &doc, const TSpellRun &run)
{
    TPar &par = *doc.ParagraphAt(run.Par);
    const SpellParagraph text = ReadSpellParagraph(par);
    const SpellRangeResult found =
        manager_.CheckParagraph(par, text, run.Offset, run.Offset + run.Length);
    // Only a run that was fully checked and found right goes on to be learned. The length test
    // also keeps the substr below within the text.
    if (found.Misspelled > 0 || found.Words == 0 || found.WithoutChecker > 0 ||
        run.Offset + run.Length > static_cast<int32_t>(text.Text.size()))
        return;
    // The word the caret left is right: completion learns it.
    TSpellchecker *checker = manager_.GetSpellchecker(manager_.LanguageAt(text, run.Offset), false);
    if (checker == nullptr || !checker->EngineLoaded())
        return;
    manager_.CollectTypedWord(doc, *checker, text.Text.substr(run.Offset, run.Length));
    manager_.LearnTypedWords(doc, {{run.Par, run.Offset}, {run.Par, run.Offset + run.Length}},
                             *checker);
}

void DocumentSpelling::ForgetMarks(TDoc &)
{
    manager_.ForgetMarks();
}

void DocumentSpelling::CheckForPainting(TPar &par, int32_t a, int32_t b)
{
    if (!CheckingAsYouType() || par.IsSpellChecked(a, b))
        return;
    // The paragraph's owner may be something other than a document; then there is no pending word
    // to pass over.
    const TDoc *doc = dynamic_cast<const TDoc *>(par.Owner());
    const bool typedHere =
        doc != nullptr && doc->Spelling.Pending && doc->Spelling.PendingWord.Par == par.GetIndex();
    manager_.CheckParagraph(par, a, b, typedHere ? doc->Spelling.PendingWord.Offset : -1);
}

bool DocumentSpelling::BackgroundStep(TDoc &doc, uint32_t budgetMs)
{
    TDocSpelling &state = doc.Spelling;
    if (state.State != kSpellChecking || !CheckingAsYouType())
        return false;
    const uint32_t start = platform::TickCount();
    const int32_t count = doc.MainCount();
    bool changed = false;
    // A paragraph is read once for all the steps this call takes of it.
    SpellParagraph text;
    int32_t textPar = -1;
    // The time is tested after a step, so even a budget of 0 makes progress.
    do {
        if (state.BackgroundPar >= count) {
            // Misspellings outrank words without a checker, which matters because ShowNextProblem
            // searches for just one kind.
            state.State = state.HasMisspellings          ? kSpellCheckedMisspellings
                          : state.HasWordsWithoutChecker ? kSpellCheckedWithoutChecker
                                                         : kSpellCheckedClean;
            return changed;
        }
        TPar &par = *doc.ParagraphAt(state.BackgroundPar);
        const int32_t length = par.Length() - 1;
        const int32_t from = state.BackgroundOffset;
        // With 32-character steps a 50-character paragraph is checked as 0 to 32, then 32 to 50.
        const int32_t to = std::min(from + kSpellStepChars, length);
        if (!par.IsSpellChecked(from, to)) {
            const bool typedHere = state.Pending && state.PendingWord.Par == state.BackgroundPar;
            if (textPar != state.BackgroundPar) {
                text = ReadSpellParagraph(par);
                textPar = state.BackgroundPar;
            }
            const SpellRangeResult found = manager_.CheckParagraph(
                par, text, from, to, typedHere ? state.PendingWord.Offset : -1);
            state.HasMisspellings = state.HasMisspellings || found.Misspelled > 0;
            state.HasWordsWithoutChecker = state.HasWordsWithoutChecker || found.WithoutChecker > 0;
            changed = changed || found.Misspelled + found.WithoutChecker > 0;
            // The check may end beyond the step, as when a word reaches across its end; the next
            // step starts from there. If it ended at 35 instead of 32, the next one starts at 35.
            state.BackgroundOffset = std::max(found.End, to);
        } else {
            // Nothing is counted for a part already checked, so the paragraph's existing marks
            // tell whether it holds misspellings.
            state.HasMisspellings = state.HasMisspellings || !par.SpellMarks().empty();
            state.BackgroundOffset = to;
        }
        // An empty paragraph has length 0 and is left after one step.
        if (state.BackgroundOffset >= length) {
            ++state.BackgroundPar;
            state.BackgroundOffset = 0;
        }
    } while (platform::TickCount() - start < budgetMs);
    return changed;
}

TSpellRun DocumentSpelling::ShowNextProblem(TDoc &doc)
{
    const TDocSpelling &state = doc.Spelling;
    SpellProblem problem = SpellProblem::Misspelling;
    // While the check is still running, misspellings can be shown as soon as one has been found;
    // words without a checker wait for the final state.
    if (state.State == kSpellCheckedWithoutChecker) {
        problem = SpellProblem::NoChecker;
    } else if (state.State != kSpellCheckedMisspellings &&
               !(state.State == kSpellChecking && state.HasMisspellings)) {
        if (state.State == kSpellNotScheduled)
            doc.ScheduleSpellRecheck();
        return {};
    }
    const TTextPos caret = doc.Caret;
    if (caret.Par < 0 || caret.Par >= doc.ParagraphCount())
        return {};
    const int32_t last = doc.StoryLastPar(doc.StoryOfPar(caret.Par));
    for (int32_t p = caret.Par; p <= last; ++p) {
        // Only the caret's paragraph is searched from an offset; the later ones are searched from
        // their start.
        const bool caretHere = p == caret.Par;
        const SpellWord word = manager_.FindProblem(ReadSpellParagraph(*doc.ParagraphAt(p)),
                                                    caretHere ? caret.Offset : 0, problem,
                                                    caretHere ? caret.Offset : -1);
        if (word.Length > 0) {
            TTextRange range;
            MakeParRange(p, word.Start, word.Start + word.Length, range);
            // The caret goes to the word's end, so the next call continues behind it: a word at 10
            // of length 5 leaves the caret at 15.
            PlaceCaret(doc, range.End, &range);
            return {p, word.Start, word.Length};
        }
    }
    return {};
}
