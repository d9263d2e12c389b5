// A misspelled word checked once more with its neighbours: a multi-word lexicon entry
// ("ad hoc", "Yahoo!") makes each of its words correct.
#include "proofing/SpellParagraph.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellchecker.h"

#include "foundation/text/CharClasses.h"
#include "platform/StringCompare.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Bounds for the number of neighbours taken on each side of the word, not for the length of the
// whole phrase.
constexpr int32_t kLeastContextWords = 3;
constexpr int32_t kMostContextWords = 11;
constexpr std::u16string_view kClosingPunctuation = u".,;:!?)]}\u201D\u00BB";
constexpr std::u16string_view kOpeningPunctuation = u"([{\u201C\u201E\u00AB";

// Inline objects and special characters that a phrase reads through, and the joiners.
bool IsPassedOver(char16_t c)
{
    return (c >= 2 && c <= 5) || c == 10 || c == 15 || c == 16 || c == 0x200C || c == 0x200D ||
           c == 0x2060;
}

// Control units outside the passed-over set end a word just as blanks do; the object unit 1 from
// ReadSpellParagraph is one of them.
bool EndsPhrase(char16_t c)
{
    return IsBlankChar(c) || (c < 32 && !IsPassedOver(c));
}

// The words of the paragraph before at (nearest first) or from at on: runs of word
// characters, and every other visible character a word of its own.
std::vector<WideString> Neighbours(const WideString &text, int32_t at, int32_t count, bool forward)
{
    std::vector<WideString> words;
    const auto size = static_cast<int32_t>(text.size());
    const int32_t step = forward ? 1 : -1;
    // Going backward starts one unit before at, since at itself is the first unit of the checked
    // word.
    int32_t i = forward ? at : at - 1;
    auto inText = [&](int32_t k) { return k >= 0 && k < size; };
    while (static_cast<int32_t>(words.size()) < count && inText(i)) {
        while (inText(i) && (EndsPhrase(text[i]) || IsPassedOver(text[i])))
            i += step;
        if (!inText(i))
            break;
        WideString word;
        if (!IsSpellWordChar(text[i])) {
            // A visible character such as "!" counts as a neighbour, which lets "Yahoo" be joined
            // with it to "Yahoo!".
            word.assign(1, text[i]);
            i += step;
        } else {
            // The run stops on a blank, a control unit or a visible non-word character and leaves
            // i there, so the next round skips it or takes it as a word of its own. Passed-over
            // units are dropped without splitting the word.
            for (; inText(i) && !EndsPhrase(text[i]); i += step)
                if (!IsPassedOver(text[i]) && IsSpellWordChar(text[i]))
                    word.push_back(text[i]);
                else if (!IsPassedOver(text[i]))
                    break;
            // Backward units were gathered last to first. Only the letters are turned round; the
            // list itself stays nearest first, which CheckInContext relies on.
            if (!forward)
                std::reverse(word.begin(), word.end());
        }
        words.push_back(NormalizeApostrophes(word));
    }
    return words;
}

bool IsPunctuationWord(const WideString &word, std::u16string_view set)
{
    return word.size() == 1 && set.find(word[0]) != std::u16string_view::npos;
}

WideString Join(const std::vector<WideString> &words)
{
    WideString phrase;
    for (size_t k = 0; k < words.size(); ++k) {
        // Closing marks attach to the word before and opening marks to the word after: "(", "ad",
        // "hoc", ")" gives "(ad hoc)".
        if (k > 0 && !IsPunctuationWord(words[k], kClosingPunctuation) &&
            !IsPunctuationWord(words[k - 1], kOpeningPunctuation))
            phrase += u' ';
        phrase += words[k];
    }
    return phrase;
}

// The outer word as it stands and with the parts up to each hyphen dropped from its outer
// side (the left word from the left, the right word from the right).
std::vector<WideString> HyphenVariants(const WideString &word, bool left)
{
    std::vector<WideString> variants{word};
    // For "a-b-c" the left side adds "b-c" and "c", the right side adds "a" and "a-b".
    for (size_t at = word.find(u'-'); at != WideString::npos; at = word.find(u'-', at + 1))
        variants.push_back(left ? word.substr(at + 1) : word.substr(0, at));
    // A hyphen at the very edge leaves an empty part, which would otherwise put a stray blank into
    // the joined phrase.
    variants.erase(std::remove(variants.begin(), variants.end(), WideString()), variants.end());
    return variants;
}

} // namespace

int32_t TSpellchecker::ContextWordCount() const
{
    // The lexicon entry with the most spaces sets how far to look, held between 3 and 11.
    int32_t count = kLeastContextWords;
    for (const TSpellcheckLexicon *lexicon : active_)
        count = std::max(count, lexicon->MostSpaces());
    return std::min(count, kMostContextWords);
}

// Tries the word with growing runs of neighbours and accepts it as soon as one joined phrase is
// found. start must lie within text, or substr throws.
int32_t TSpellchecker::CheckInContext(const WideString &text, int32_t start, int32_t length)
{
    const int32_t count = ContextWordCount();
    const std::vector<WideString> before = Neighbours(text, start, count, false);
    const std::vector<WideString> after = Neighbours(text, start + length, count, true);
    const WideString word = NormalizeApostrophes(
        std::u16string_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(length)));
    auto found = [&](const WideString &phrase) {
        if (LookupWord(phrase, nullptr) == kWordCorrect)
            return true;
        // The first ending that matches decides the result; later endings are not tried. A phrase
        // that consists of the ending alone is left whole.
        for (std::u16string_view ending : CliticsOf(config_.Language))
            if (phrase.size() > ending.size() &&
                platform::EqualIgnoreCase(
                    std::u16string_view(phrase).substr(phrase.size() - ending.size()), ending))
                return LookupWord(phrase.substr(0, phrase.size() - ending.size()), nullptr) ==
                       kWordCorrect;
        return false;
    };
    // i words before and j after. With i at 0, j starts at 1, so the word is never looked up
    // without a neighbour. Three words on each side make 4 * 4 - 1 = 15 combinations before hyphen
    // variants.
    for (size_t i = 0; i <= before.size(); ++i)
        for (size_t j = i == 0 ? 1 : 0; j <= after.size(); ++j) {
            // The tail of the reversed list is the i nearest words in reading order: before =
            // {two, one} with i = 2 gives "one", "two".
            std::vector<WideString> words(before.rend() - static_cast<std::ptrdiff_t>(i),
                                          before.rend());
            words.push_back(word);
            words.insert(words.end(), after.begin(),
                         after.begin() + static_cast<std::ptrdiff_t>(j));
            // Only a neighbour is cut at its hyphens. When no word stands on a side, the outer
            // word there is the checked one and stays whole.
            const std::vector<WideString> lefts = i > 0 ? HyphenVariants(words.front(), true)
                                                        : std::vector<WideString>{words.front()};
            const std::vector<WideString> rights =
                j > 0 ? HyphenVariants(words.back(), false) : std::vector<WideString>{words.back()};
            for (const WideString &left : lefts)
                for (const WideString &right : rights) {
                    // At least two words are present here, so front and back are different
                    // elements and do not overwrite each other.
                    words.front() = left;
                    words.back() = right;
                    if (found(Join(words)))
                        return kWordCorrect;
                }
        }
    return kWordMisspelled;
}
