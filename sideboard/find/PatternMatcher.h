#pragma once
// Tests the compiled find pattern at one start position of a document. On success the
// tokens hold the whole match, every group's text and the found part.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"
#include "platform/StringTypes.h"
#include "sideboard/find/WordBreakMap.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDoc;
class TPar;
class TToken;

// What an attempt needs from the search running it.
struct TRunningSearch
{
    TDoc *Doc = nullptr;
    TTextPos Start;        // the attempt's start position
    bool Backward = false; // tokens may not start at or behind Bound
    TTextPos Bound;
    bool ExactMatch = false;
    // Format conditions of the found part; empty ones are always satisfied.
    TCharAttrs CharCondition{};
    TParAttrs ParCondition{};
    bool HasCharCondition = false;
    bool HasParCondition = false;
    // The scope; nullptr when the document is searched whole without hidden text.
    const TCompoundFragment *Scope = nullptr;
    TTextRange Searchable; // the main text with the notes, or the edited header/footer
    // Idle searches give control back: the tick after which an attempt is cut off (0 none).
    int32_t Deadline = 0;
    bool CutOff = false; // the last attempt was cut off by the deadline
    // Interactive searches let the interface run at most once a second; it may cancel.
    std::function<void()> Pump;
    bool Idle = false;
    bool Cancelled = false;
    // The ends greedy repetitions took; kept between attempts so that they allocate nothing.
    std::vector<TTextPos> Ends;
    WordBreakMap Breaks;
};

// The found part of the last successful attempt.
struct TFoundPart
{
    TTextRange Whole;
    TTextRange Found;
};

// One attempt at search.Start: the find root is reset and matched. False when it does not
// match, the found part is empty, the search was cancelled or the deadline cut it off.
bool MatchAt(TToken &root, TRunningSearch &search, TFoundPart &out);

// The character test of one token code against one text character.
bool CompareSearchChar(uint16_t code, char16_t ch, bool exact, TDoc *doc = nullptr,
                       const TTextPos *at = nullptr);

// Whether an attempt cannot go on at pos (inside par's text) with token next: it must take
// a character there that does not compare, or needs a word edge that is not there. True
// only where matching the token would fail.
bool CannotBeginAt(TDoc &doc, TPar &par, const TToken &token, const TTextPos &pos, bool exact,
                   WordBreakMap &breaks);

// Forward in pos's paragraph: moves pos to the first offset where an attempt beginning with
// token first could begin, or to the paragraph's last offset; returns whether one can begin
// at pos.
bool SkipImpossibleStarts(TDoc &doc, const TToken &first, TTextPos &pos, bool exact,
                          WordBreakMap &breaks);

// The search code at a position (0 outside the paragraph). The paragraph's text stays
// cached while a search walks over it; the search ends with ClearCachedParagraph.
char16_t SearchCharAt(const TDoc &doc, const TTextPos &pos);
char16_t SearchCharIn(const TPar &par, int32_t offset);

// The tick of the last message pump; searches set it when they start.
void SetLastPumpTick(int32_t tick);
