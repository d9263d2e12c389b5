#pragma once
// The candidates of word completion and the steps that find, rank and trim them: the
// case-blind prefix search of a spell checker's collected words, the case the typed text
// gives them, agreement with a determiner, context scores, grouping of related forms and
// the rules that drop candidates.
#include "platform/StringTypes.h"
#include "proofing/completion/CompletionCache.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TSpellchecker;
class TOverusedWords_LangData;

struct CompletionCandidate
{
    WideString Text;
    uint32_t Count = 0; // in the collected words
    int64_t Score = 0;
};
using CompletionCandidates = std::vector<CompletionCandidate>;

// Texts shorter than this find nothing.
constexpr size_t kMinCompletionTyped = 3;

// The entries that begin with typed (ignoring case) and are not shorter, in the case the
// typed text gives them; nothing for a text shorter than kMinCompletionTyped.
CompletionCandidates FindCompletionCandidates(const CountedWords &words, std::u16string_view typed);

// The entry as offered for typed: unchanged when it begins with exactly the typed
// characters; all upper case when typed is; capitalised when typed starts with a capital
// and the entry is all lower case.
WideString AdaptCompletionCase(std::u16string_view entry, std::u16string_view typed);

// The words of the text before the typed text, for agreement and context.
struct CompletionContext
{
    WideString Typed;
    bool SentenceStart = false;
    WideString Previous;    // the word before the typed text with the separators after it
    WideString PreviousTwo; // the two words before it with their separators
};

// A multi-word candidate gives way when a used completion that continues the typed text
// otherwise was used more often than the candidate was collected.
void DropOutusedPhrases(CompletionCandidates &candidates, const CountedWords &used,
                        const CompletionContext &context);
// After a singular determiner plural candidates become singular; after a plural one
// singular candidates are joined (English) or replaced (French) by their plural; only
// forms the checker accepts.
void MatchDeterminers(CompletionCandidates &candidates, TSpellchecker &checker,
                      const CompletionContext &context);
// Scores from the used completions that follow the previous words, else the collected
// counts.
void ScoreByContext(CompletionCandidates &candidates, const CountedWords &used,
                    const CompletionContext &context);
// Descending score; equal scores: higher count, then the shorter text first. Stable.
void SortCompletionCandidates(CompletionCandidates &candidates);
// A candidate sharing a related form (inflection or homophone) with an earlier one of the
// same dictionary case class moves right behind it.
void GroupRelatedCandidates(CompletionCandidates &candidates, const TOverusedWords_LangData &data,
                            const TSpellchecker &checker);
// A candidate that adds fewer than addedLength characters goes, with the candidates after
// it scoring below half of its score.
void DropShortCandidates(CompletionCandidates &candidates, size_t typedLength, int32_t addedLength);
// A phrase goes when an earlier candidate is its first word, at a sentence start or when
// that word is in lower case while the phrase is too or does not begin as typed.
void DropPhrasesOfEarlierWords(CompletionCandidates &candidates, const CompletionContext &context);
// At most this many candidates are offered: 6, 10 for French.
size_t MaxCompletionCandidates(int32_t language);
