#pragma once
// The English endings and prefixes the word-form rules strip, and the few endings that
// are replaced rather than stripped.
#include <span>
#include <string_view>

struct EndingPair
{
    std::u16string_view Ending;
    std::u16string_view Replacement;
};

// Sorted.
std::span<const std::u16string_view> EnglishPrefixes();
// Ordered by their last letter; endings with the same last letter keep their table order.
std::span<const std::u16string_view> EnglishSuffixes();
std::span<const std::u16string_view> FrenchSuffixes();
std::span<const EndingPair> EnglishEndingPairs();
