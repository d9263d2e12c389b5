/*
 * Works out the three spellings of a word, all lower, capitalised and all upper, and whether the
 * user needs to be asked which are allowed. PrepareWordCapitalization fills the question once;
 * Patterns and Form then just pick from the stored spellings.
 */
#include "proofing/autocorrect/WordCapitalization.h"

#include "document/words/Apostrophes.h"
#include "platform/TextCase.h"
#include "proofing/SpellWordCase.h"

namespace {

constexpr int32_t kLanguageItalian = 16;

// Letters after a hyphen start a part; for English, French and Italian also letters after
// an apostrophe (O'Brien, L'Oréal).
WideString CapitalizedForm(const WideString &lower, int32_t language)
{
    const int32_t primary = language & kLanguagePrimaryMask;
    const bool apostrophes =
        primary == kLanguageEnglish || primary == kLanguageFrench || primary == kLanguageItalian;
    WideString out = lower;
    bool partStart = true;
    for (char16_t &c : out) {
        // Taking front() keeps one code unit per character, so the word's length stays the same
        // while it is changed in place.
        if (partStart)
            c = platform::UpperCaseText(std::u16string_view(&c, 1)).front();
        // Set after the letter is handled, so it applies to the next one: "o'brien" becomes
        // "O'Brien" in English but "O'brien" in German.
        partStart = c == u'-' || (apostrophes && IsApostropheLike(c));
    }
    return out;
}

} // namespace

// Each option allows its own spelling and those with more capitals, so a lower-case word may also
// start a sentence or stand in a heading.
std::vector<WideString> WordCapitalizationQuestion::Patterns(TWordCapitalization option) const
{
    switch (option) {
    case wcLowerCase:
        return {Lower, Capitalized, Upper};
    case wcCapitalized:
        return {Capitalized, Upper};
    default:
        return {Upper};
    }
}

WideString WordCapitalizationQuestion::Form(TWordCapitalization option) const
{
    switch (option) {
    case wcLowerCase:
        return Lower;
    case wcCapitalized:
        return Capitalized;
    default:
        return Upper;
    }
}

WordCapitalizationQuestion PrepareWordCapitalization(const WideString &word, int32_t language)
{
    WordCapitalizationQuestion question;
    question.Lower = platform::LowerCaseText(word);
    question.Upper = platform::UpperCaseText(word);
    question.Capitalized = CapitalizedForm(question.Lower, language);
    question.Ask = word.size() > 1 && !IsAllLower(word) && !HasMixedCase(word);
    // "NATO" preselects upper case, "Paris" capitalised.
    question.Preselected = IsAllUpper(word) ? wcUpperCase : wcCapitalized;
    return question;
}
