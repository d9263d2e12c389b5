#pragma once
// The main window's timers: document upkeep with background pagination, the shared-font
// cache, the periodic hook, and the memory, backup and auto-save duties. Each tick does a
// bounded slice of work on the user-interface thread.
#include "app/shell/MainTimerServices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

enum TMainTimerId : int
{
    tmDocumentUpkeep = 1,
    tmFontCache = 2,
    tmBackgroundSpell = 9,
    tmSpellAnimation = 10,
    tmAutoScroll = 11,
    tmPeriodicHook = 12,
    tmDocBarActivate = 13, // one-shot, started by the document bar
    tmIdleDuties = 100,
};

struct TMainTimer
{
    TMainTimerId id;
    int32_t periodMs;
};

// The timers started with the main window, in the order they start.
extern const std::array<TMainTimer, 5> kMainTimers;

// Timer 10 steps the spell-check panel's animation through this many glyphs.
constexpr int32_t kSpellAnimationSteps = 6;
constexpr int32_t kSpellAnimationMs = 300;
// The animation glyph the spell-check panel shows while a check runs (0-5).
int32_t &SpellAnimationStep();

// Pagination of idle time stops at this many pages.
constexpr int32_t kBackgroundPageLimit = 1000;

// The minutes between backup copies for the setting "Backup_MinDiff" (0-16; an index
// outside the table takes the default 2, five minutes).
int32_t BackupIntervalMinutes(int32_t index);

class MainTimers
{
public:
    MainTimers(MainTimerDocuments &documents, TMainTimerServices services);

    // One tick of the timer; nothing while the program starts, ends or recovers.
    void OnTimer(int id);

    // Called every 150 ms while installed.
    void SetPeriodicHook(std::function<void()> hook) { periodicHook_ = std::move(hook); }

    int32_t IdleSinceTick() const { return idleSinceTick_; }
    int32_t LastAutoSaveTick() const { return lastAutoSaveTick_; }

private:
    bool Silenced() const;
    void DocumentUpkeep(TDoc &doc);
    void Paginate(TDoc &doc);
    void PendingSpellStep(TDoc &doc);
    void AnimateSpellPanel(TDoc &doc);
    void IdleDuties();
    void PeriodicBackups(int32_t now);
    void AutoSave(int32_t now);
    std::vector<TDoc *> DocumentsLastFirst() const;

    bool BackupsOn() const;
    int32_t AutoSaveMinutes() const;

    MainTimerDocuments &documents_;
    TMainTimerServices services_;
    std::function<void()> periodicHook_;
    int32_t idleSinceTick_ = 0;
    int32_t lastAutoSaveTick_;
};
