/*
 * Prepares a word for lookup and later gives the chosen replacement the look of the original text.
 */
#include "proofing/thesaurus/ThesaurusWord.h"

#include "platform/TextCase.h"
#include "proofing/SpellWordCase.h"

namespace {

constexpr char16_t kApostrophe = u'\'';

} // namespace

ThesaurusWord PrepareThesaurusWord(std::u16string_view word)
{
    ThesaurusWord prepared{NormalizeApostrophes(word), 0};
    // Both texts are walked with one index, so normalizing must keep the length. For "don’t" the
    // lookup is "don't" and "’" is remembered.
    for (size_t i = 0; i < word.size(); ++i) {
        if (prepared.Lookup[i] == kApostrophe && word[i] != kApostrophe) {
            prepared.Apostrophe = word[i];
            break;
        }
    }
    return prepared;
}

WideString MatchThesaurusReplacement(const ThesaurusWord &word, std::u16string_view original,
                                     WideString replacement)
{
    // "House" turns "dwelling" into "Dwelling", but a replacement that already holds capitals is
    // left alone.
    if (IsAllUpper(original))
        replacement = platform::UpperCaseText(replacement);
    else if (StartsUpper(original) && IsAllLower(replacement))
        replacement = Capitalized(replacement);
    if (word.Apostrophe != 0) {
        // Only the replacement's first apostrophe changes.
        if (const size_t at = replacement.find(kApostrophe); at != WideString::npos)
            replacement[at] = word.Apostrophe;
    }
    return replacement;
}
