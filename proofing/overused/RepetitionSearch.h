#pragma once
// The repetition search of the Overused Words window: the next (or previous) pair of
// related words of the document's main text that stand within the minimum distance of
// each other. Words are related when they are the same word whatever the case, forms of
// each other (with kOverusedInflectedForms) or homophones (with kOverusedHomophones); a
// pair on the language's ignored list is passed over in either order, and numbers never
// count.
#include "document/TTextPos.h"
#include "foundation/languages/TOverusedWordsLangData.h"

#include <cstdint>
#include <functional>
#include <optional>

class TDoc;
class TSpellchecker;

// Option bits of section "OverusedWords" that the search reads.
constexpr int32_t kOverusedInflectedForms = 0x01;
constexpr int32_t kOverusedHomophones = 0x02;

// The word lists and the spell checker of a language (by its primary language); nothing
// when there are none.
struct RepetitionSources
{
    std::function<const TOverusedWords_LangData *(int32_t primaryLanguage)> Data;
    std::function<const TSpellchecker *(int32_t language)> Checker;
};

struct TRepetition
{
    TTextRange First;
    TTextRange Second;
};

struct RepetitionQuery
{
    TTextPos From;       // forward: pairs whose first word starts there or later
    bool Forward = true; // backward: pairs whose second word starts before From
    int32_t MinDistance = 15;
    int32_t Flags = 0;
};

std::optional<TRepetition> FindRepetition(TDoc &doc, const RepetitionQuery &query,
                                          const RepetitionSources &sources);

// Whether the pair "a,b" or "b,a" is on the sorted list of ignored pairs.
bool IsIgnoredPair(const TOverusedWords_LangData &data, const WideString &a, const WideString &b);
