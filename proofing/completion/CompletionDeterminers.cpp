/*
 * Answers whether the words before the typed text call for a singular or a plural, by exact search
 * in fixed word lists. The two public tests differ only in the list they ask ListOf for, and Holds
 * searches it. Words must arrive in the lists' own form, as DeterminerKey makes them, because
 * nothing is normalised here.
 */
#include "proofing/completion/CompletionDeterminers.h"

#include "proofing/SpellWordCase.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// Sorted by code unit, for the binary search.
constexpr std::u16string_view kEnglishSingular[] = {
    u"a",       u"an",     u"eighth", u"every", u"everybody", u"everyone", u"fifth",
    u"first",   u"fourth", u"little", u"much",  u"ninth",     u"one",      u"second",
    u"seventh", u"sixth",  u"tenth",  u"that",  u"there is",  u"third",    u"this",
};

// An entry may be a phrase and takes its place by the same order: "there are" stands before
// "these" because r sorts before s.
constexpr std::u16string_view kEnglishPlural[] = {
    u"eight", u"few",        u"fewer", u"five",   u"four", u"many",
    u"nine",  u"one of the", u"seven", u"six",    u"ten",  u"there are",
    u"these", u"those",      u"three", u"twenty", u"two",
};

// Accented letters have higher code units than plain ones, so "méchant" follows "mon" and "énième"
// comes last. An entry put in dictionary order instead could make the search miss words.
constexpr std::u16string_view kFrenchSingular[] = {
    u"au",          u"aucun",     u"aucune",   u"autre",      u"beau",     u"bel",
    u"belle",       u"bon",       u"bonne",    u"bref",       u"brève",    u"ce",
    u"centième",    u"certain",   u"certaine", u"cette",      u"chaque",   u"cinquième",
    u"court",       u"courte",    u"de la",    u"dernier",    u"dernière", u"deuxième",
    u"dixième",     u"douzième",  u"du",       u"gentil",     u"gentille", u"grand",
    u"grande",      u"haut",      u"haute",    u"huitième",   u"jeune",    u"joli",
    u"jolie",       u"l",         u"laquelle", u"lequel",     u"leur",     u"long",
    u"longue",      u"ma",        u"maint",    u"mainte",     u"mauvaise", u"meilleur",
    u"meilleure",   u"millième",  u"mon",      u"méchant",    u"méchante", u"même",
    u"neuvième",    u"notre",     u"nouveau",  u"nouvel",     u"nouvelle", u"nul",
    u"nulle",       u"onzième",   u"petit",    u"petite",     u"premier",  u"première",
    u"quatorzième", u"quatrième", u"quel",     u"quelconque", u"quelle",   u"quinzième",
    u"sa",          u"seizième",  u"septième", u"seul",       u"seule",    u"sixième",
    u"son",         u"ta",        u"tel",      u"telle",      u"ton",      u"treizième",
    u"troisième",   u"un",        u"une",      u"unique",     u"vieil",    u"vieille",
    u"vingtième",   u"votre",     u"vrai",     u"vraie",      u"énième",
};

// The hyphen and the space sort before letters: "cent-un" stands before "centaine de", and
// "million de" before "millions de".
constexpr std::u16string_view kFrenchPlural[] = {
    u"autres",
    u"aux",
    u"billion de",
    u"billions de",
    u"cent-un",
    u"centaine de",
    u"centaines de",
    u"cents",
    u"ces",
    u"cinq",
    u"cinquantaine de",
    u"cinquantaines de",
    u"cinquante",
    u"deux",
    u"dix",
    u"dix-huit",
    u"dix-neuf",
    u"dix-sept",
    u"dizaines de",
    u"douzaine de",
    u"douzaines de",
    u"douze",
    u"huit",
    u"les",
    u"leurs",
    u"maintes",
    u"maints",
    u"mes",
    u"milles",
    u"milliard de",
    u"milliards de",
    u"millier de",
    u"milliers de",
    u"million de",
    u"millions de",
    u"mêmes",
    u"neuf",
    u"nos",
    u"onze",
    u"plusieurs",
    u"quarantaine de",
    u"quarantaines de",
    u"quarante",
    u"quatorze",
    u"quatre",
    u"quelles",
    u"quelques",
    u"quels",
    u"quinze",
    u"seize",
    u"sept",
    u"ses",
    u"six",
    u"soixantaine de",
    u"soixantaines de",
    u"telles",
    u"tels",
    u"tes",
    u"tous",
    u"treize",
    u"trentaine de",
    u"trentaines de",
    u"trillion de",
    u"trois",
    u"vingt",
    u"vingt-et-un",
    u"vos",
};

// Only a whole entry matches, so "there" does not find "there is"; an empty list yields false.
bool Holds(std::span<const std::u16string_view> list, std::u16string_view words)
{
    return std::binary_search(list.begin(), list.end(), words);
}

std::span<const std::u16string_view> ListOf(int32_t language, bool plural)
{
    switch (language & kLanguagePrimaryMask) {
    case kLanguageEnglish:
        // One side names the span type so that the other array converts to it; two bare arrays
        // would decay to pointers and lose their lengths.
        return plural ? std::span<const std::u16string_view>(kEnglishPlural) : kEnglishSingular;
    case kLanguageFrench:
        return plural ? std::span<const std::u16string_view>(kFrenchPlural) : kFrenchSingular;
    default:
        // Other languages get an empty list, so both tests say no and MatchDeterminers leaves
        // their candidates alone.
        return {};
    }
}

} // namespace

bool IsSingularDeterminer(int32_t language, std::u16string_view words)
{
    return Holds(ListOf(language, false), words);
}

// AfterDeterminer picks one of the two tests through a single function pointer, so their
// signatures must stay alike.
bool IsPluralDeterminer(int32_t language, std::u16string_view words)
{
    return Holds(ListOf(language, true), words);
}
