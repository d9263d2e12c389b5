#pragma once
// The hyphenation engine the layout asks while it fills lines, over the program's
// hyphenation data.
#include "layout/HyphenationEngine.h"
#include "proofing/hyphenation/THyphManager.h"

class PatternHyphenation : public HyphenationEngine
{
public:
    explicit PatternHyphenation(THyphManager &manager) : manager_(manager) {}

    // Patterns or user words: the layout may ask for break points.
    bool HasPatterns(int32_t language) const override;
    std::vector<int32_t> BreakPoints(std::u16string_view word, int32_t language) override;

private:
    THyphManager &manager_;
    // Reused for every word.
    std::vector<int32_t> points_;
};
