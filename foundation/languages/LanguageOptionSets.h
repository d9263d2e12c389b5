#pragma once
// The AutoCorrect options that only some languages have: a fixed table of languages (by
// primary language id) with the captions of their options.
#include <cstdint>
#include <span>
#include <string_view>

struct TLanguageOptionSet
{
    int32_t PrimaryLanguage;
    std::span<const std::string_view> Options;
};

std::span<const TLanguageOptionSet> LanguageOptionSets();
// The index in the table of the language's set; -1 when it has none.
int32_t GetLanguageOptionSet(int32_t primaryLanguage);
