#pragma once
// The determiners word completion makes its candidates agree with: after a singular one
// a plural candidate gives way to its singular, after a plural one a singular candidate
// is joined (English) or replaced (French) by its plural. Only English and French have
// lists.
#include <cstdint>
#include <string_view>

// The words (lower case, one space between the words of a phrase) of the language's
// lists.
bool IsSingularDeterminer(int32_t language, std::u16string_view words);
bool IsPluralDeterminer(int32_t language, std::u16string_view words);
