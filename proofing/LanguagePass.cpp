/*
 * Finds out whether another language suits a document better, and applies it.
 * BecomesLanguageCandidate screens the document, a LanguagePass gathers one count for each checker
 * over repeated Step calls, and BetterLanguage weighs the finished counts against the document's
 * own total. The place reached is kept in the pass between calls, so a slice goes on where the
 * last one stopped. SetDocumentLanguage is independent of the pass and makes the change.
 */
#include "proofing/LanguagePass.h"

#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/CharFormatOperations.h"
#include "editing/NavigationMarks.h"
#include "editing/OwnOperation.h"
#include "platform/TickCount.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t kCheckedWithoutChecker = 3;
constexpr uint8_t kCheckedMisspellings = 4;
constexpr int64_t kClearMargin = 10;
constexpr int64_t kClearPercent = 90;
constexpr int64_t kCharsPerWord = 7;
constexpr int64_t kWordsPerMisspelling = 10;

// The problems of the checker whose words start in [from, to) of the paragraph's text.
int64_t CountProblems(TSpellcheckManager &manager, TSpellchecker &checker,
                      const SpellParagraph &text, int32_t from, int32_t to)
{
    // The checker stays forced on the manager until the reset below, which must be reached on
    // every way out of the loop, or later checks would be judged by it too.
    manager.SetForcedSpellchecker(&checker);
    int64_t count = 0;
    int32_t at = from;
    while (at < to) {
        const SpellWord word = manager.FindProblem(text, at, SpellProblem::Misspelling, at);
        if (word.Length == 0 || word.Start >= to)
            break;
        // A word that began before this slice belongs to the slice holding its start. With slices
        // 0 to 32 and 32 to 64, a word at 28 to 36 is counted in the first alone.
        if (word.Start >= from)
            ++count;
        // Moves on by at least one character, so the loop ends even when the word found does not
        // reach past the current place.
        at = std::max(word.Start + word.Length, at + 1);
    }
    manager.SetForcedSpellchecker(nullptr);
    return count;
}

// The runs of the paragraph's text not marked as not to be proofed.
void AddProofedRuns(TDoc &doc, int32_t par, TCompoundFragment &fragment)
{
    const SpellParagraph text = ReadSpellParagraph(*doc.ParagraphAt(par));
    const int32_t size = static_cast<int32_t>(text.Text.size());
    int32_t start = -1;
    // Goes one step past the last character, where proofed is false, so that a run reaching the
    // end is closed as well. In 10 characters with 4 to 6 marked, the ranges are 0 to 4 and 7 to
    // 10, ends excluded.
    for (int32_t i = 0; i <= size; ++i) {
        const bool proofed = i < size && text.Languages[static_cast<size_t>(i)] != kNeutralLanguage;
        if (proofed && start < 0)
            start = i;
        if (!proofed && start >= 0) {
            fragment.InsertRange(fragment.Count(), TTextRange{{par, start}, {par, i}});
            start = -1;
        }
    }
}

} // namespace

bool BecomesLanguageCandidate(const LanguageCandidateFacts &f)
{
    if (f.Asked || f.EditingHeaderFooter || f.Paragraphs >= kLanguagePassMaxParagraphs ||
        !f.QuestionAllowed)
        return false;
    // Where words lacked a checker, one loaded checker is already something new to try; where a
    // checker marked them, a second is needed for a comparison.
    const bool comparable = (f.State == kCheckedWithoutChecker && f.LoadedCheckers >= 1) ||
                            (f.State == kCheckedMisspellings && f.LoadedCheckers >= 2);
    // The division drops the remainder: 5 paragraphs ask for 2 words, a single one for none.
    return comparable && f.Misspelled >= f.Paragraphs / 2;
}

std::optional<size_t> BetterLanguage(const std::vector<int64_t> &counts,
                                     const std::vector<int32_t> &languages, int32_t defaultLanguage,
                                     int64_t total, int64_t characters)
{
    if (counts.empty() || counts.size() != languages.size())
        return std::nullopt;
    size_t best = 0;
    // On a tie the earlier index stays unless the later one is the default language: counts 12, 8,
    // 8 with the default third give index 2.
    for (size_t i = 1; i < counts.size(); ++i)
        if (counts[i] < counts[best] ||
            (counts[i] == counts[best] && languages[i] == defaultLanguage))
            best = i;
    const int64_t found = counts[best];
    const auto ninetyPercent =
        static_cast<int64_t>(std::llround(static_cast<double>(total) * kClearPercent / 100));
    // All three limits must hold. For a total of 200 and 7000 characters they are 190, 180 and
    // 7000 / 7 / 10 = 100, so 99 is offered and 100 is not. Below a total of 100 the margin of 10
    // is stricter than the percentage.
    if (found < total - kClearMargin && found < ninetyPercent &&
        found < characters / kCharsPerWord / kWordsPerMisspelling)
        return best;
    return std::nullopt;
}

// The counts are sized from the member, as the parameter has been moved from by then; this relies
// on checkers_ being declared before counts_.
LanguagePass::LanguagePass(std::vector<TSpellchecker *> checkers, int32_t lastPar)
    : checkers_(std::move(checkers)), counts_(checkers_.size(), 0), par_(lastPar)
{
}

bool LanguagePass::Step(TDoc &doc, TSpellcheckManager &manager, uint32_t budgetMs)
{
    const uint32_t start = platform::TickCount();
    SpellParagraph text;
    int32_t textPar = -1;
    while (par_ >= 0 && !checkers_.empty()) {
        // The text is read once for its slices within a call, and afresh in the next call.
        if (textPar != par_) {
            text = ReadSpellParagraph(*doc.ParagraphAt(par_));
            textPar = par_;
        }
        const int32_t size = static_cast<int32_t>(text.Text.size());
        const int32_t to = std::min(offset_ + kSpellStepChars, size);
        // Every checker counts the same slice before the offset moves, so the counts cover equal
        // text whenever a call ends.
        for (size_t i = checkers_.size(); i-- > 0;)
            counts_[i] += CountProblems(manager, *checkers_[i], text, offset_, to);
        offset_ = to;
        // An empty paragraph meets this at once and is left behind.
        if (offset_ >= size) {
            --par_;
            offset_ = 0;
        }
        // Tested after the work, so even a budget of 0 makes progress. The unsigned difference
        // stays right when the tick counter wraps.
        if (platform::TickCount() - start >= budgetMs)
            break;
    }
    return Complete();
}

int64_t MarkedMisspellings(const TDoc &doc)
{
    int64_t count = 0;
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        for (const TSpellMark &mark : doc.ParagraphAt(i)->SpellMarks())
            count += mark.Kind == kMisspelledMarkKind ? 1 : 0;
    return count;
}

int64_t MainStoryCharacters(const TDoc &doc)
{
    int64_t count = 0;
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        count += doc.ParagraphAt(i)->Length() - 1;
    return count;
}

// An undo step of its own rather than a dispatcher code: the number this change once
// shared belongs to inserting a field, which typing at range markers relies on.
void SetDocumentLanguage(TDoc &doc, int32_t language)
{
    BeginOwnOperation(doc, onChangeLanguage);
    TCompoundFragment fragment;
    for (const TStoryPart story : {spMain, spFootnotes, spEndnotes})
        if (doc.StoryCount(story) > 0)
            for (int32_t par = doc.StoryFirstPar(story); par <= doc.StoryLastPar(story); ++par)
                AddProofedRuns(doc, par, fragment);
    // With nothing to proof the formatting is left out, but the default language still changes,
    // within the same undo step.
    if (fragment.Count() > 0) {
        TCharAttrs change;
        ClearCharAttrs(change);
        change[caLanguage] = language;
        FormatFont(doc, &fragment, nullptr, change, 0);
    }
    ChangeDefaultLanguage(doc, language);
    EndOwnOperation(doc);
}
