// Whether a word is spelled correctly: the change list, excluded words, the lexicons under
// the case rules, the engine, Roman numerals, and the English and Dutch clitic endings.
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellchecker.h"

#include "document/words/Apostrophes.h"
#include "platform/StringCompare.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Each ending starts with the apostrophe and holds no other, so a word can match one at most and
// the order of the list does not matter.
constexpr std::array<std::u16string_view, 6> kEnglishClitics = {u"'",   u"'d", u"'ll",
                                                                u"'re", u"'s", u"'ve"};
constexpr std::array<std::u16string_view, 1> kDutchClitics = {u"'s"};

// Numbers, dates and ranges such as "3-4.5" pass. CheckWord accepts these whatever the options
// say, while a word that merely contains a digit needs kScIgnoreWithDigits.
bool DigitsDashesPeriods(std::u16string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    });
}

bool HasDigit(std::u16string_view word)
{
    return std::any_of(word.begin(), word.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The case rule of matching: identical, or the word has no mixed-case part and either the
// entry is all lower case or the word is all upper case.
bool CasesCompatible(std::u16string_view word, std::u16string_view entry)
{
    // The entry "word" admits "Word" and "WORD" but not "wOrd"; the entry "Paris" admits "Paris"
    // and "PARIS" but not "paris".
    if (word == entry)
        return true;
    return !HasMixedCase(word) && (IsAllLower(entry) || IsAllUpper(word));
}

} // namespace

std::span<const std::u16string_view> CliticsOf(int32_t language)
{
    // The mask drops the sublanguage: 1033 and 2057 both give 9, English. The spans point at
    // arrays of static lifetime, so callers may keep them; other languages get an empty span and
    // CheckWord strips nothing.
    switch (language & kLanguagePrimaryMask) {
    case kLanguageEnglish:
        return kEnglishClitics;
    case kLanguageDutch:
        return kDutchClitics;
    default:
        return {};
    }
}

// An exclusion is a lexicon entry written with a leading hyphen, so "word" is looked up as
// "-word", ignoring case. One such entry in any active text lexicon outranks all other lexicons
// and the engine, because LookupWord asks here first.
bool TSpellchecker::IsExcluded(const WideString &word) const
{
    const bool dashed = !word.empty() && word[0] == u'-';
    const WideString key = dashed ? word : u"-" + word;
    for (const TSpellcheckLexicon *lexicon : active_)
        if (lexicon->Kind() == LexiconKind::Text && !lexicon->FindIgnoringCase(key).empty())
            return true;
    return false;
}

bool TSpellchecker::FindWord(const WideString &word, Found *found) const
{
    const bool caseSensitive = (options_ & kScCaseSensitive) != 0;
    for (const TSpellcheckLexicon *lexicon : active_) {
        for (const LexiconEntry *entry : lexicon->FindIgnoringCase(word)) {
            // An entry with corrections marks a wrong spelling: it never makes the word correct,
            // but its corrections are gathered for BuildSuggestions and the search goes on, as a
            // later entry may still accept the word.
            if (!entry->Corrections.empty()) {
                if (found != nullptr)
                    for (const WideString &c : entry->Corrections)
                        found->Corrections.push_back(c);
                continue;
            }
            // Exclusion entries must not count as a match when the word itself begins with a
            // hyphen.
            if (entry->Word.starts_with(u'-'))
                continue;
            if (!caseSensitive || CasesCompatible(word, entry->Word))
                return true;
        }
    }
    // The engine is asked only when no lexicon accepted the word, and the case rule above is not
    // applied to its answer.
    return hunspell_ && hunspell_->Spell(word);
}

bool TSpellchecker::FindIgnoringCase(const WideString &word,
                                     std::vector<WideString> &spellings) const
{
    bool any = false;
    for (const TSpellcheckLexicon *lexicon : active_)
        for (const LexiconEntry *entry : lexicon->FindIgnoringCase(word))
            if (entry->Corrections.empty() && !entry->Word.starts_with(u'-')) {
                spellings.push_back(entry->Word);
                any = true;
            }
    // The engine gives no spelling of its own, so the word as passed in stands for it, and only
    // when no lexicon has an entry.
    if (!any && hunspell_ && hunspell_->Spell(word)) {
        spellings.push_back(word);
        any = true;
    }
    return any;
}

// The word's own case class wins if it is unknown or any known spelling shares that class;
// otherwise the first spelling decides. With "Paris" as the only entry, "paris" yields
// kCaseCapitalized. A successful search has added at least one spelling, so front() is valid.
TCaseClass TSpellchecker::GetDictionaryCase(const WideString &word) const
{
    const TCaseClass own = GetCaseClass(word);
    std::vector<WideString> spellings;
    if (!FindIgnoringCase(word, spellings))
        return own;
    for (const WideString &spelling : spellings)
        if (GetCaseClass(spelling) == own)
            return own;
    return GetCaseClass(spellings.front());
}

int32_t TSpellchecker::LookupWord(const WideString &word, std::vector<WideString> *suggestions)
{
    // The change list comes before everything else, so its words are reported even when a lexicon
    // holds them.
    if (auto change = changeList_.find(word); change != changeList_.end()) {
        if (suggestions != nullptr)
            *suggestions = {change->second};
        return kWordOnChangeList;
    }
    Found found;
    int32_t result = kWordMisspelled;
    if (!IsExcluded(word)) {
        // RomanNumeralValue gives 0 for other words, hence the lower bound: "MMD" (2500) is
        // accepted, "MMDI" (2501) needs a lexicon or the engine. An excluded word never gets this
        // far.
        const int32_t roman = RomanNumeralValue(word);
        if (FindWord(word, &found) || (roman > 0 && roman <= kMaxRomanNumeral) || word == u"&")
            result = kWordCorrect;
    }
    if (result == kWordMisspelled && suggestions != nullptr)
        BuildSuggestions(word, found, *suggestions);
    return result;
}

int32_t TSpellchecker::CheckWord(const WideString &typed, bool useCache,
                                 std::vector<WideString> *suggestions)
{
    if (!engineLoaded_ || typed.empty())
        return kWordCorrect;
    // Remembers the first apostrophe that is not the straight one, since lookups and the cache use
    // the straight form and the suggestions are converted back at the end.
    char16_t apostrophe = u'\'';
    for (char16_t c : typed)
        if (IsApostropheLike(c) && c != u'\'') {
            apostrophe = c;
            break;
        }
    const WideString word = NormalizeApostrophes(typed);
    if (useCache && correctCache_.count(word) != 0)
        return kWordCorrect;
    // Words passed over by an option are not put in the cache, which therefore holds only words
    // that went through a lookup.
    if (((options_ & kScIgnoreCapitalised) && StartsUpper(word)) ||
        ((options_ & kScIgnoreAllCaps) && IsAllUpper(word)) || DigitsDashesPeriods(word) ||
        ((options_ & kScIgnoreWithDigits) && HasDigit(word)) ||
        ((options_ & kScIgnoreMixedCase) && HasMixedCase(word)))
        return kWordCorrect;
    int32_t result = LookupWord(word, suggestions);
    // Without this exception "O'" would lose its apostrophe as a clitic and be judged as "O".
    const bool twoLetterO = word.size() == 2 && (word == u"O'" || word == u"o'");
    if (result != kWordCorrect && !twoLetterO) {
        for (std::u16string_view ending : CliticsOf(config_.Language)) {
            // The ending must be shorter than the word, so the stem is never empty and the
            // recursion, always on a shorter word, comes to an end.
            if (ending.size() >= word.size() ||
                !platform::EqualIgnoreCase(
                    std::u16string_view(word).substr(word.size() - ending.size()), ending))
                continue;
            const WideString stem = word.substr(0, word.size() - ending.size());
            std::vector<WideString> stemSuggestions;
            result = CheckWord(stem, useCache, suggestions ? &stemSuggestions : nullptr);
            const WideString typedEnding = word.substr(stem.size());
            const std::u16string_view letters = std::u16string_view(typedEnding).substr(1);
            // A capital ending on a stem that is not all capitals is an error: "John'S" is refused
            // with "John's" as first suggestion, while "JOHN'S" passes.
            if (result == kWordCorrect && ending.size() > 1 && !IsAllUpper(stem) &&
                IsAllUpper(letters)) {
                result = kWordMisspelled;
                if (suggestions != nullptr)
                    suggestions->insert(suggestions->begin(), stem + WideString(ending));
            } else if (result != kWordCorrect && suggestions != nullptr) {
                const bool upperEnding = IsAllUpper(letters);
                // Suggestions for the whole word give way to those for the stem with the ending
                // put back. For "TETS'S" a stem suggestion "Test" becomes "Test's", as a capital
                // ending is lowered unless the suggestion is all capitals.
                suggestions->clear();
                for (const WideString &s : stemSuggestions)
                    suggestions->push_back(s + (upperEnding && !IsAllUpper(s)
                                                    ? platform::LowerCaseText(typedEnding)
                                                    : typedEnding));
            }
            break;
        }
    }
    if (result != kWordCorrect && suggestions != nullptr)
        for (WideString &s : *suggestions)
            std::replace(s.begin(), s.end(), u'\'', apostrophe);
    if (result == kWordCorrect && useCache)
        correctCache_.insert(word);
    return result;
}

// The suggestions are separated by CR LF with none at the end. An empty result means either a
// correct word or one without suggestions.
WideString TSpellchecker::GetSuggestions(const WideString &word)
{
    std::vector<WideString> list;
    if (CheckWord(word, false, &list) == kWordCorrect)
        return {};
    WideString text;
    for (const WideString &s : list)
        text += (text.empty() ? u"" : u"\r\n") + s;
    return text;
}

// Tests whether the word is known once a period is added, as "etc" through "etc.". It goes
// straight to FindWord, so the change list, exclusions and ignore options play no part.
bool TSpellchecker::IsAbbreviation(const WideString &word)
{
    if (word.empty() || word.back() == u'.')
        return false;
    Found found;
    return FindWord(NormalizeApostrophes(word) + u".", &found);
}
