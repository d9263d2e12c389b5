#pragma once
// The spelling state a document keeps and what its spelling hooks (TDocSpelling.cpp) ask
// of the spell checker: whether checking as the user types is on, the word at a position,
// the check of a range, and forgetting marks that an edit made stale. Optional: the null
// object checks nothing, so no word is ever pending.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

// Spelling states of a document.
constexpr uint8_t kSpellNotScheduled = 1;
constexpr uint8_t kSpellCheckedClean = 2;
constexpr uint8_t kSpellCheckedWithoutChecker = 3;
constexpr uint8_t kSpellCheckedMisspellings = 4;
constexpr uint8_t kSpellChecking = 5;

struct TSpellRun
{
    int32_t Par = 0;
    int32_t Offset = 0;
    int32_t Length = 0;
};

struct TDocSpelling
{
    uint8_t State = kSpellNotScheduled;
    // Where the background check goes on.
    int32_t BackgroundPar = 0;
    int32_t BackgroundOffset = 0;
    bool HasMisspellings = false;
    bool HasWordsWithoutChecker = false;
    // The word being typed: not checked until the caret leaves it.
    TSpellRun PendingWord;
    bool Pending = false;
    uint32_t PendingTick = 0;
};

class SpellingService
{
public:
    virtual ~SpellingService() = default;
    virtual bool CheckingAsYouType() const { return false; }
    // The word at pos (length 0 when none).
    virtual TSpellRun WordAt(TDoc &, const TTextPos &) { return {}; }
    // Checks the run's words into their paragraph's marks.
    virtual void CheckRun(TDoc &, const TSpellRun &) {}
    // The document changed: its marks are to be found again.
    virtual void ForgetMarks(TDoc &) {}
};

ServiceSlot<SpellingService> &SpellingServiceSlot();
SpellingService &GetSpellingService();
