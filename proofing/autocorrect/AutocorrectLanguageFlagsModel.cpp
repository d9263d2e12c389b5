/*
 * Turns the flag word of one language into a list of check states and back: the constructor reads
 * one bit for each caption of the language's option set, and Apply writes the edited states into
 * the same bits.
 */
#include "proofing/autocorrect/AutocorrectLanguageFlagsModel.h"

#include "foundation/languages/LanguageOptionSets.h"
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

AutocorrectLanguageFlagsModel::AutocorrectLanguageFlagsModel(TAutocorrectLangOptions &language)
    : language_(language)
{
    if (!HasOptions(language))
        return;
    for (std::string_view caption :
         LanguageOptionSets()[static_cast<size_t>(language.LanguageOptionSet)].Options) {
        // captions_ has not grown yet, so its size is this item's index: the third caption tests 1
        // << 2 = 4.
        Checked.push_back((language.LanguageFlags & (1 << captions_.size())) != 0);
        captions_.push_back(caption);
    }
}

bool AutocorrectLanguageFlagsModel::HasOptions(const TAutocorrectLangOptions &language)
{
    return language.LanguageOptionSet >= 0;
}

void AutocorrectLanguageFlagsModel::Apply()
{
    for (size_t i = 0; i < Checked.size(); ++i) {
        const int32_t bit = 1 << i;
        language_.LanguageFlags =
            Checked[i] ? language_.LanguageFlags | bit : language_.LanguageFlags & ~bit;
    }
}
