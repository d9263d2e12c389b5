#pragma once
// The hyphenation engine line layout asks for break points inside an overflowing word.
// The proofing tools will install the real one. Optional: the null object knows no
// patterns, so HasPatterns is false for every language and BreakPoints is empty, and
// automatic hyphenation breaks no word.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <string_view>
#include <vector>

class HyphenationEngine
{
public:
    virtual ~HyphenationEngine() = default;

    virtual bool HasPatterns(int32_t language) const = 0;
    // Offsets (from 0) of the characters of word after which it may be broken with a
    // hyphen, ascending.
    virtual std::vector<int32_t> BreakPoints(std::u16string_view word, int32_t language) = 0;
};

ServiceSlot<HyphenationEngine> &HyphenationEngineSlot();
HyphenationEngine &GetHyphenationEngine();
