/*
 * Supplies the small operations on pattern nodes and owns the program's one pair of find and
 * replace tokens, built on the first call of FindTokens.
 */
#include "sideboard/find/TToken.h"

#include "platform/TextCase.h"
#include "sideboard/find/SearchCodes.h"

bool TToken::IsAnyChar() const
{
    return Kind == tkChar && Code == skAnyChar;
}

void TToken::ResetMatch()
{
    // An optional token (Min 0) starts at -1, a required one at 0.
    Count = Min > 0 ? 0 : -1;
    Limit = kUnboundedCount;
    Exhausted = false;
}

void TToken::AddRange(uint16_t first, uint16_t last, bool exact)
{
    // The range a to z is stored as 0x007A0061. Cached answers are dropped below because a new
    // range can change them.
    Ranges.push_back(static_cast<uint32_t>(first) | (static_cast<uint32_t>(last) << 16));
    RangeExact.push_back(exact ? 1 : 0);
    SetAnswers.clear();
}

int32_t TToken::FoundPartEnd() const
{
    return SecondSplit == kNoSplit ? static_cast<int32_t>(Tokens.size()) : SecondSplit;
}

void CreateFindTokens()
{
    FindTokens();
}

TFindTokens &FindTokens()
{
    static TFindTokens tokens;
    return tokens;
}

bool IsPatternWordChar(uint16_t code)
{
    if (code >= skAnyChar && code <= skAnyLower)
        return true;
    return code > 32 && platform::IsLetterOrDigitUnit(code);
}
