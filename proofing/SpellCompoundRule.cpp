// Whether a hyphenated word that the lexicons lack is marked as one word or part by part.
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellchecker.h"

#include "platform/StringCompare.h"

#include <algorithm>

namespace {

constexpr size_t kLeastCompoundLength = 3;
constexpr std::u16string_view kLikeEnding = u"-like";

// Empty parts are dropped, so "well--known-" gives "well" and "known".
std::vector<WideString> HyphenParts(const WideString &word)
{
    std::vector<WideString> parts;
    size_t from = 0;
    for (size_t at = word.find(u'-'); from <= word.size(); at = word.find(u'-', from)) {
        const size_t end = at == WideString::npos ? word.size() : at;
        if (end > from)
            parts.push_back(word.substr(from, end - from));
        if (at == WideString::npos)
            break;
        from = at + 1;
    }
    return parts;
}

} // namespace

// True when the whole word is found correct, when its parts are correct and the language keeps
// such forms, when a useful suggestion remains, or when two or more parts are wrong.
bool TSpellchecker::KeepsCompoundWhole(const WideString &word)
{
    if (config_.Hunspell || word.size() < kLeastCompoundLength)
        return false;
    const uint32_t options = options_;
    // CheckWord reads the options from the member, so they are changed there for this one call:
    // the whole word is to be looked up, not passed over for its capitals or digits. They are
    // restored before the parts are checked, which follow the user's settings.
    options_ &= ~(kScIgnoreCapitalised | kScIgnoreAllCaps | kScIgnoreWithDigits |
                  kScIgnoreMixedCase | kScCaseSensitive);
    std::vector<WideString> suggestions;
    const bool correct = CheckWord(word, false, &suggestions) == kWordCorrect;
    options_ = options;
    if (correct)
        return true;
    const std::vector<WideString> parts = HyphenParts(word);
    const auto wrong = std::count_if(parts.begin(), parts.end(), [this](const WideString &part) {
        return CheckWord(part, true, nullptr) != kWordCorrect;
    });
    const int32_t primary = config_.Language & kLanguagePrimaryMask;
    const bool english = primary == kLanguageEnglish;
    if (wrong == 0) {
        const bool like =
            english && word.size() > kLikeEnding.size() &&
            platform::EqualIgnoreCase(
                std::u16string_view(word).substr(word.size() - kLikeEnding.size()), kLikeEnding);
        if (like || primary == kLanguageFrench)
            return true;
        // Suggestions that only give back the parts as typed, hyphenated or joined.
        WideString joined = word;
        std::erase(joined, u'-');
        // For English "door-way" the suggestion "doorway" is dropped, and if no other is left the
        // result is false. Elsewhere a joined form still counts as a suggestion.
        std::erase_if(suggestions, [&](const WideString &s) {
            return platform::EqualIgnoreCase(s, word) ||
                   (english && platform::EqualIgnoreCase(s, joined));
        });
    }
    // With exactly one wrong part the suggestions decide, and they are unfiltered.
    return !suggestions.empty() || wrong >= 2;
}
