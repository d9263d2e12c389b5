#pragma once
// The per-edit state of other subsystems that edits, undo and the dispatcher bring up to
// date: spelling, selection matches, the table span, the selection's common formats, and
// find, word count and the Reveal Formatting board. Optional: the null object is
// EditFollowUps itself, which keeps no such state.
#include "platform/ServiceSlot.h"

class TDoc;

class EditFollowUps
{
public:
    virtual ~EditFollowUps() = default;

    virtual void ScheduleSpellRecheck(TDoc &) {}
    virtual void CancelSelectionMatches(TDoc &) {}
    virtual void ResetTableSpan(TDoc &) {}
    // The selection's common formats (selection code).
    virtual void UpdateSelectionState(TDoc &) {}
    // The per-edit state of find, word count and the Reveal Formatting board.
    virtual void ResetAfterEdit(TDoc &) {}
    // Switches background spell checking (the option bit of the spell-check flags) and
    // answers whether it was on; the null object has none to switch.
    virtual bool SetBackgroundSpelling(bool) { return false; }
};

ServiceSlot<EditFollowUps> &EditFollowUpsSlot();
EditFollowUps &GetEditFollowUps();
