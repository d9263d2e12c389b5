#pragma once
// "AutoCorrect - Additional Options": the options only some languages have, item i bound
// to bit i of the language's flags; the other bits are never touched.
#include <cstdint>
#include <string_view>
#include <vector>

class TAutocorrectLangOptions;

class AutocorrectLanguageFlagsModel
{
public:
    explicit AutocorrectLanguageFlagsModel(TAutocorrectLangOptions &language);

    // Whether the language has options of its own ("More Options..." shows then).
    static bool HasOptions(const TAutocorrectLangOptions &language);

    const std::vector<std::string_view> &Captions() const { return captions_; }
    std::vector<bool> Checked;

    // OK: each item's state into its bit.
    void Apply();

private:
    TAutocorrectLangOptions &language_;
    std::vector<std::string_view> captions_;
};
