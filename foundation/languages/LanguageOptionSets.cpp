/*
 * Holds the fixed table of language-specific option captions and finds a language's row by linear
 * search. The spans point into static arrays, so they stay valid while the program runs.
 */
#include "foundation/languages/LanguageOptionSets.h"

namespace {

constexpr int32_t kFrenchPrimary = 0x0C;
constexpr int32_t kSpanishPrimary = 0x0A;

constexpr std::string_view kFrenchOptions[] = {
    "Replace \"ae\" with \"\u00E6\", \"oe\" with \"\u0153\"",
    "Separate thousands with spaces",
    "Accept unaccented UPPERCASE characters (EDITION)",
};
constexpr std::string_view kSpanishOptions[] = {
    "Replace \"a\" and \"o\" in ordinals with \"\u00AA\" and \"\u00BA\" (\"1o\" >> \"1\u00BA\")",
    "Replace ! and ? at the beginning of sentences with \u00A1 and \u00BF",
};

// The position of a row is the index GetLanguageOptionSet returns, so reordering rows changes its
// results.
constexpr TLanguageOptionSet kSets[] = {
    {kFrenchPrimary, kFrenchOptions},
    {kSpanishPrimary, kSpanishOptions},
};

} // namespace

std::span<const TLanguageOptionSet> LanguageOptionSets()
{
    return kSets;
}

int32_t GetLanguageOptionSet(int32_t primaryLanguage)
{
    // The id is compared unmasked: 0x0C finds row 0, but a full id such as 0x040C finds nothing.
    for (size_t i = 0; i < std::size(kSets); ++i)
        if (kSets[i].PrimaryLanguage == primaryLanguage && !kSets[i].Options.empty())
            return static_cast<int32_t>(i);
    return -1;
}
