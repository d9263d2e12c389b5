/*
 * Finds a language's row in a fixed table and builds the download path from that row's code. The
 * path function takes the index the lookup returned, so a caller must rule out -1 first.
 */
#include "proofing/dictionaries/DictionaryPackages.h"

#include "proofing/SpellWordCase.h"

#include <array>

namespace {

constexpr int32_t kNorwegian = 20;

constexpr std::array<DictionaryPackage, 27> kPackages = {{
    {2, "bg"},  {5, "cz"},     {6, "da"},           {19, "du"},           {9, "en"},  {37, "et"},
    {12, "fr"}, {7, "de_new"}, {8, "gr"},           {60, "ir"},           {16, "it"}, {118, "la"},
    {38, "lv"}, {39, "lt"},    {1044, "no_bokmal"}, {2068, "no_nynorsk"}, {21, "pl"}, {14, "hu"},
    {22, "pt"}, {25, "ru"},    {26, "sr"},          {27, "sk"},           {36, "sl"}, {10, "es"},
    {29, "se"}, {31, "tr"},    {34, "ua"},
}};

} // namespace

std::span<const DictionaryPackage> DictionaryPackageTable()
{
    return kPackages;
}

int32_t FindDictionaryPackage(int32_t language)
{
    const bool norwegian = (language & kLanguagePrimaryMask) == kNorwegian;
    // The two Norwegian rows share the primary id 20 (1044 is 1024 + 20, 2068 is 2048 + 20), so
    // masking would make them equal; a bare 20 matches no row.
    const int32_t key = norwegian ? language : language & kLanguagePrimaryMask;
    for (size_t i = 0; i < kPackages.size(); ++i)
        if (kPackages[i].Language == key)
            return int32_t(i);
    return -1;
}

AnsiString DictionaryPackagePath(int32_t index)
{
    // A negative index turns into a huge size_t, and at() then throws std::out_of_range.
    return "download/spellcheck/" + AnsiString(kPackages.at(size_t(index)).Code) + ".zip";
}
