// Word completion as the manager runs it on a document: the typed text before the caret,
// the candidates of the language's spell checker ranked by context and by the words
// around the caret, and the learning of typed and accepted words.
#include "proofing/completion/WordCompletion.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TPar.h"
#include "document/selection/SelectionQueries.h"
#include "document/words/Apostrophes.h"
#include "document/words/WordUnits.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "platform/TextCase.h"
#include "platform/TickCount.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int32_t kLanguageItalian = 16;
// How many of the best ranked candidates go on to grouping and trimming.
constexpr size_t kRankedCandidates = 64;
// A phrase found by the document scan is at most this long.
constexpr size_t kMaxScannedPhrase = 62;
// What a word of the document scan adds to its candidate; a phrase it starts adds less.
constexpr int64_t kScannedWordScore = 3;
constexpr int64_t kScannedPhraseScore = 1;
// The check options that ignore whole classes of words.
constexpr uint32_t kScIgnoreClasses =
    kScIgnoreCapitalised | kScIgnoreAllCaps | kScIgnoreWithDigits | kScIgnoreMixedCase;

bool IsCompletionWordChar(char16_t c, bool apostrophesInWords)
{
    if (c < u' ')
        return false;
    if (IsApostropheLike(c))
        return apostrophesInWords;
    return !IsWordSeparator(c);
}

// Treats apostrophes as letters (French, Italian).
bool ApostrophesInWords(int32_t language)
{
    const int32_t primary = language & kLanguagePrimaryMask;
    return primary == kLanguageFrench || primary == kLanguageItalian;
}

WideString Slice(const WideString &text, int32_t from, int32_t to)
{
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// Where the word before offset starts, passing the separators before offset; -1 when a
// control unit or the paragraph start comes first.
int32_t PreviousWordStart(const WideString &text, int32_t offset, bool apostrophesInWords)
{
    int32_t end = offset;
    while (end > 0 && text[end - 1] >= u' ' &&
           !IsCompletionWordChar(text[end - 1], apostrophesInWords))
        --end;
    int32_t start = end;
    while (start > 0 && IsCompletionWordChar(text[start - 1], apostrophesInWords))
        --start;
    return start < end ? start : -1;
}

// The end of the word at from and of the separators after it.
int32_t AfterWord(const WideString &text, int32_t from, int32_t to, bool apostrophesInWords)
{
    while (from < to && IsCompletionWordChar(text[from], apostrophesInWords))
        ++from;
    while (from < to && !IsCompletionWordChar(text[from], apostrophesInWords))
        ++from;
    return from;
}

// Checks under the options, the classes of ignored words left out.
int32_t CheckStrictly(TSpellchecker &checker, const WideString &word)
{
    const uint32_t options = checker.Options();
    checker.SetOptions(options & ~kScIgnoreClasses);
    const int32_t result = checker.CheckWord(word, false, nullptr);
    checker.SetOptions(options);
    return result;
}

// The other English checker of a language: British for American, else American.
int32_t OtherEnglish(int32_t language)
{
    constexpr int32_t kEnglishUS = 1033, kEnglishUK = 2057;
    return language == kEnglishUS ? kEnglishUK : kEnglishUS;
}

// A text of the other checker that the first one accepts, whole or word by word.
bool AcceptedStrictly(TSpellchecker &checker, const WideString &text)
{
    if (CheckStrictly(checker, text) == kWordCorrect)
        return true;
    size_t start = 0;
    bool any = false;
    while (start < text.size()) {
        const size_t end = std::min(text.find(u' ', start), text.size());
        if (end > start) {
            if (CheckStrictly(checker, text.substr(start, end - start)) != kWordCorrect)
                return false;
            any = true;
        }
        start = end + 1;
    }
    return any;
}

// The other checker's candidates join the first list by score: one the first also offers
// replaces it only when counted more often there; others only when the first checker
// accepts them.
void MergeSecondCheckerCandidates(CompletionCandidates &first, CompletionCandidates second,
                                  TSpellchecker &firstChecker)
{
    for (CompletionCandidate &candidate : second) {
        auto same = std::find_if(first.begin(), first.end(), [&](const CompletionCandidate &c) {
            return c.Text == candidate.Text;
        });
        if (same != first.end()) {
            if (candidate.Count <= same->Count)
                continue;
            first.erase(same);
        } else if (!AcceptedStrictly(firstChecker, candidate.Text)) {
            continue;
        }
        auto at = std::find_if(first.begin(), first.end(), [&](const CompletionCandidate &c) {
            return c.Score < candidate.Score;
        });
        first.insert(at, std::move(candidate));
    }
}

// With the caret inside a word, completing it is offered only while the whole word is
// wrong and its part after the caret is right or, wrong, a collected word.
bool CaretWordAllowsCompletion(TSpellchecker &checker, const WideString &text, int32_t caret)
{
    const int32_t length = static_cast<int32_t>(text.size());
    if (caret >= length || !IsCompletionWordChar(text[caret], false))
        return true;
    int32_t start = caret;
    while (start > 0 && IsCompletionWordChar(text[start - 1], false))
        --start;
    int32_t end = caret;
    while (end < length && IsCompletionWordChar(text[end], false))
        ++end;
    if (CheckStrictly(checker, Slice(text, start, end)) == kWordCorrect)
        return false;
    const WideString after = Slice(text, caret, end);
    return CheckStrictly(checker, after) == kWordCorrect ||
           checker.Completion().Collected.count(after) != 0;
}

// The candidates' lower-case texts with their places, for the document scan.
using CandidateLookup = std::unordered_map<WideString, size_t>;

void ScoreScannedParagraph(const WideString &text, CompletionCandidates &candidates,
                           const CandidateLookup &lookup, bool phrases, int32_t skipFrom,
                           int32_t skipTo, bool apostrophesInWords)
{
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        if (!IsCompletionWordChar(text[at], apostrophesInWords)) {
            ++at;
            continue;
        }
        int32_t end = at;
        while (end < length && IsCompletionWordChar(text[end], apostrophesInWords))
            ++end;
        const bool typed = end >= skipFrom && at <= skipTo;
        const auto found =
            typed ? lookup.end() : lookup.find(platform::LowerCaseText(Slice(text, at, end)));
        if (found != lookup.end()) {
            candidates[found->second].Score += kScannedWordScore;
            WideString phrase = platform::LowerCaseText(Slice(text, at, end));
            for (int32_t next = AfterWord(text, at, length, apostrophesInWords);
                 phrases && next < length;) {
                const int32_t nextEnd = AfterWord(text, next, length, apostrophesInWords);
                int32_t wordEnd = next;
                while (wordEnd < nextEnd && IsCompletionWordChar(text[wordEnd], apostrophesInWords))
                    ++wordEnd;
                phrase += u' ' + platform::LowerCaseText(Slice(text, next, wordEnd));
                if (phrase.size() > kMaxScannedPhrase || wordEnd == next)
                    break;
                if (const auto longer = lookup.find(phrase); longer != lookup.end()) {
                    candidates[longer->second].Score += kScannedPhraseScore;
                    candidates[found->second].Score -= kScannedWordScore;
                    break;
                }
                next = nextEnd;
            }
        }
        at = end;
    }
}

// Paragraphs alternately before and after the caret's, outwards, until the budget ends.
void ScanDocument(TDoc &doc, CompletionCandidates &candidates, const TTextRange &typed,
                  uint32_t budgetMs, bool apostrophesInWords)
{
    CandidateLookup lookup;
    bool phrases = false;
    for (size_t i = 0; i < candidates.size(); ++i) {
        lookup.emplace(platform::LowerCaseText(candidates[i].Text), i);
        phrases = phrases || candidates[i].Text.find(u' ') != WideString::npos;
    }
    const uint32_t start = platform::TickCount();
    const int32_t count = doc.ParagraphCount();
    const int32_t home = typed.Start.Par;
    for (int32_t step = 0;; ++step) {
        const int32_t distance = (step + 1) / 2;
        const int32_t par = step % 2 == 1 ? home - distance : home + distance;
        if (home - distance < 0 && home + distance >= count)
            break;
        if (par < 0 || par >= count)
            continue;
        const bool typedHere = par == home;
        ScoreScannedParagraph(ReadSpellParagraph(*doc.ParagraphAt(par)).Text, candidates, lookup,
                              phrases, typedHere ? typed.Start.Offset : -1,
                              typedHere ? typed.End.Offset : -1, apostrophesInWords);
        if (platform::TickCount() - start >= budgetMs)
            break;
    }
}

void AddUsedCompletion(CountedWords &used, const WideString &text)
{
    ++used[NormalizeQuotes(text)];
}

void LowerCount(CountedWords &list, const WideString &text)
{
    if (auto found = list.find(text); found != list.end() && found->second > 0)
        --found->second;
}

} // namespace

bool LearnsFrom(const TDoc &doc, const TSpellchecker &checker)
{
    const bool skipsEncrypted = (static_cast<uint32_t>(GetOptionsHolder().Edit.Flags) &
                                 kEditFlagVovurAvuzSkipsEncrypted) != 0;
    return checker.Config().CollectsWords && !(doc.Format() == dfEncrypted && skipsEncrypted);
}

TSpellchecker *TSpellcheckManager::CompletionChecker(int32_t language)
{
    TSpellchecker *checker = GetSpellchecker(language, false);
    if (checker == nullptr || !checker->EngineLoaded() || checker->CompletionCacheLoading() ||
        checker->Completion().Collected.empty())
        return nullptr;
    return checker;
}

CompletionCandidates TSpellcheckManager::FindTypedCandidates(TSpellchecker &checker,
                                                             const SpellParagraph &par,
                                                             int32_t caret, bool apostrophesInWords,
                                                             CompletionContext &context,
                                                             int32_t &typedStart)
{
    const WideString &text = par.Text;
    const CountedWords &collected = checker.Completion().Collected;
    const int32_t limit = std::max(0, caret - kMaxCompletionTyped);
    int32_t start = caret;
    while (start > limit && text[start - 1] >= u' ')
        --start;
    // A word cut by the limit is not typed text.
    if (start == limit && limit > 0 && IsCompletionWordChar(text[limit - 1], apostrophesInWords))
        while (start < caret && IsCompletionWordChar(text[start], apostrophesInWords))
            ++start;
    while (start < caret && !IsCompletionWordChar(text[start], apostrophesInWords))
        ++start;
    // The longest typed text that begins collected entries: leading words are dropped
    // until one does.
    CompletionCandidates found;
    while (start < caret) {
        context.Typed = NormalizeQuotes(Slice(text, start, caret));
        found = FindCompletionCandidates(collected, context.Typed);
        if (!found.empty())
            break;
        start = AfterWord(text, start, caret, apostrophesInWords);
    }
    if (found.empty() || (start > 0 && text[start - 1] == u'.'))
        return {};
    typedStart = start;
    const int32_t previous = PreviousWordStart(text, start, apostrophesInWords);
    if (previous >= 0) {
        context.Previous = NormalizeQuotes(Slice(text, previous, start));
        const int32_t beforeThat =
            previous >= 2 ? PreviousWordStart(text, previous, apostrophesInWords) : -1;
        if (beforeThat >= 0)
            context.PreviousTwo = NormalizeQuotes(Slice(text, beforeThat, start));
    }
    return found;
}

CompletionCandidates TSpellcheckManager::RankedCandidates(TDoc &doc, TSpellchecker &checker,
                                                          const SpellParagraph &par,
                                                          int32_t language, uint32_t scanBudgetMs,
                                                          TTextRange &typed,
                                                          CompletionContext &context)
{
    const TTextPos caret = doc.Caret;
    int32_t typedStart = caret.Offset;
    bool apostrophes = false;
    CompletionCandidates candidates =
        FindTypedCandidates(checker, par, caret.Offset, apostrophes, context, typedStart);
    if (candidates.empty() && ApostrophesInWords(language)) {
        apostrophes = true;
        context = {};
        candidates =
            FindTypedCandidates(checker, par, caret.Offset, apostrophes, context, typedStart);
    }
    if (candidates.empty())
        return {};
    typed = {{caret.Par, typedStart}, caret};
    context.SentenceStart = WordUnits(doc, nullptr).IsSentenceBoundary(typed.Start);
    const CountedWords &used = checker.Completion().Used;
    DropOutusedPhrases(candidates, used, context);
    MatchDeterminers(candidates, checker, context);
    ScoreByContext(candidates, used, context);
    ScanDocument(doc, candidates, typed, scanBudgetMs, apostrophes);
    SortCompletionCandidates(candidates);
    // Only the best ranked are grouped and trimmed: grouping compares every pair, and a
    // short prefix can begin thousands of collected words.
    if (candidates.size() > kRankedCandidates)
        candidates.resize(kRankedCandidates);
    GroupRelatedCandidates(candidates,
                           GetOptionsHolder().GetOverusedWordsData(language & kLanguagePrimaryMask),
                           checker);
    DropShortCandidates(candidates, context.Typed.size(),
                        GetOptionsHolder().Edit.VovurAvuz_SuggAddedLength);
    DropPhrasesOfEarlierWords(candidates, context);
    if (candidates.size() > MaxCompletionCandidates(language))
        candidates.resize(MaxCompletionCandidates(language));
    return candidates;
}

size_t TSpellcheckManager::UpdateCompletion(TDoc &doc, uint32_t scanBudgetMs)
{
    completion_ = {};
    const TTextPos caret = doc.Caret;
    const bool on =
        (static_cast<uint32_t>(GetOptionsHolder().Edit.Flags) & kEditFlagVovurAvuz) != 0;
    if (!on || HasSelection(doc) || caret.Offset < static_cast<int32_t>(kMinCompletionTyped) ||
        caret.Par < 0 || caret.Par >= doc.ParagraphCount())
        return 0;
    const SpellParagraph par = ReadSpellParagraph(*doc.ParagraphAt(caret.Par));
    if (caret.Offset > static_cast<int32_t>(par.Text.size()))
        return 0;
    const int32_t language = LanguageAt(par, caret.Offset - 1);
    TSpellchecker *checker = CompletionChecker(language);
    if (checker == nullptr || !IsCompletionWordChar(par.Text[caret.Offset - 1], false) ||
        !CaretWordAllowsCompletion(*checker, par.Text, caret.Offset))
        return 0;
    CompletionContext context;
    TTextRange typed;
    const uint32_t started = platform::TickCount();
    CompletionCandidates candidates =
        RankedCandidates(doc, *checker, par, language, scanBudgetMs, typed, context);
    // Both passes share the one scan budget.
    const uint32_t spent = platform::TickCount() - started;
    const uint32_t budgetLeft = spent < scanBudgetMs ? scanBudgetMs - spent : 0;
    // English completes from the other English checker too, when its words are at hand.
    if (TSpellchecker *other = (language & kLanguagePrimaryMask) == kLanguageEnglish
                                   ? CompletionChecker(OtherEnglish(language))
                                   : nullptr;
        other != nullptr && other != checker) {
        CompletionContext otherContext;
        TTextRange otherTyped;
        CompletionCandidates more = RankedCandidates(doc, *other, par, OtherEnglish(language),
                                                     budgetLeft, otherTyped, otherContext);
        // Only candidates for the same typed text can share one list.
        if (!more.empty() &&
            (candidates.empty() || otherTyped.Start.Offset == typed.Start.Offset)) {
            if (candidates.empty()) {
                typed = otherTyped;
                context = otherContext;
            }
            MergeSecondCheckerCandidates(candidates, std::move(more), *checker);
            GroupRelatedCandidates(
                candidates,
                GetOptionsHolder().GetOverusedWordsData(language & kLanguagePrimaryMask), *checker);
            if (candidates.size() > MaxCompletionCandidates(language))
                candidates.resize(MaxCompletionCandidates(language));
        }
    }
    if (candidates.empty())
        return 0;
    completion_ = {checker, std::move(candidates), typed, context.SentenceStart};
    return completion_.Candidates.size();
}

void TSpellcheckManager::CollectTypedWord(const TDoc &doc, TSpellchecker &checker,
                                          const WideString &typed)
{
    if (!LearnsFrom(doc, checker))
        return;
    WideString word = NormalizeQuotes(typed);
    // A trailing hyphen or period stays off when the word is right without it.
    while (!word.empty() && (word.back() == u'-' || word.back() == u'.') &&
           checker.CheckWord(word.substr(0, word.size() - 1), true, nullptr) == kWordCorrect)
        word.pop_back();
    if (word.size() < kMinCollectedWord)
        return;
    // The word goes in the case the dictionary gives it where that differs.
    if (!IsAllLower(word) && !HasMixedCase(word)) {
        const WideString lower = platform::LowerCaseText(word);
        const WideString capitalised = Capitalized(lower);
        if (checker.CheckWord(lower, true, nullptr) == kWordCorrect)
            word = lower;
        else if (checker.CheckWord(capitalised, true, nullptr) == kWordCorrect)
            word = capitalised;
    }
    CountedWords &collected = checker.Completion().Collected;
    const auto [entry, added] = collected.try_emplace(word, 0);
    if (!added)
        ++entry->second;
    checker.MarkCompletionChanged();
}

void TSpellcheckManager::LearnTypedWords(TDoc &doc, const TTextRange &range, TSpellchecker &checker)
{
    constexpr int32_t kMinLearnt = 3;
    constexpr int32_t kRoomBeforeFirst = 2;
    const int32_t from = range.Start.Offset;
    const int32_t to = range.End.Offset;
    if (!LearnsFrom(doc, checker) || range.Start.Par != range.End.Par || to - from < kMinLearnt)
        return;
    const SpellParagraph par = ReadSpellParagraph(*doc.ParagraphAt(range.Start.Par));
    if (to > static_cast<int32_t>(par.Text.size()))
        return;
    const bool apostrophes = ApostrophesInWords(checker.Language());
    CountedWords &used = checker.Completion().Used;
    const int32_t previous = PreviousWordStart(par.Text, from, apostrophes);
    if (previous < 0) {
        AddUsedCompletion(used, Slice(par.Text, from, to));
    } else {
        AddUsedCompletion(used, Slice(par.Text, previous, to));
        const int32_t beforeThat =
            previous >= kRoomBeforeFirst ? PreviousWordStart(par.Text, previous, apostrophes) : -1;
        if (beforeThat >= 0)
            AddUsedCompletion(used, Slice(par.Text, beforeThat, to));
    }
    checker.MarkCompletionChanged();
}

void TSpellcheckManager::NoteAcceptedCompletion(TSpellchecker &checker, const WideString &text)
{
    CompletionLists &lists = checker.Completion();
    const bool apostrophes = ApostrophesInWords(checker.Language());
    for (size_t end = 1; end < text.size(); ++end)
        if (!IsCompletionWordChar(text[end], apostrophes) &&
            IsCompletionWordChar(text[end - 1], apostrophes)) {
            const WideString part = text.substr(0, end);
            LowerCount(lists.Collected, part);
            LowerCount(lists.Used, part);
        }
    checker.MarkCompletionChanged();
}
