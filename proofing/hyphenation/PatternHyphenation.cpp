#include "proofing/hyphenation/PatternHyphenation.h"

bool PatternHyphenation::HasPatterns(int32_t language) const
{
    return manager_.GetLangData(language).HasData();
}

std::vector<int32_t> PatternHyphenation::BreakPoints(std::u16string_view word, int32_t language)
{
    manager_.GetLangData(language).GetHyphenPoints(word, points_);
    // The layout counts the character after which it breaks, the data the letters before.
    std::vector<int32_t> offsets;
    offsets.reserve(points_.size());
    for (int32_t letters : points_)
        offsets.push_back(letters - 1);
    return offsets;
}
