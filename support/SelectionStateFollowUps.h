#pragma once
// Keeps the selection's common formats up to date after every edit, as the program does,
// for documents edited without it (tests, benchmarks). It installs itself as the edit
// follow-ups for its lifetime; the other follow-ups keep no state.
#include "document/EditFollowUps.h"
#include "document/selection/DocSelection.h"

class SelectionStateFollowUps : public EditFollowUps
{
public:
    SelectionStateFollowUps() = default;
    SelectionStateFollowUps(const SelectionStateFollowUps &) = delete;
    SelectionStateFollowUps &operator=(const SelectionStateFollowUps &) = delete;

    void UpdateSelectionState(TDoc &doc) override { DocSelection(doc).UpdateSelectionState(); }

private:
    ScopedService<EditFollowUps> installed_{EditFollowUpsSlot(), *this};
};
