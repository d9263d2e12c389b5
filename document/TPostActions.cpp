/*
 * Holds a selection fragment from AcquireFragment for the object's whole life and hands it back on
 * destruction.
 */
#include "document/TPostActions.h"

TPostActions::TPostActions() : Selection(AcquireFragment())
{
    Reset();
}

TPostActions::~TPostActions()
{
    ReleaseFragment(std::move(Selection));
}

void TPostActions::Reset()
{
    FirstPage = kNoPage;
    ClearRange(RepaintRange);
    ResetFragment(*Selection);
    // ScrollX alone tells that there is no scroll point, so ScrollY may keep its old value.
    ScrollX = kNoScrollPoint;
}
