/*
 * Keeps the tick of the last noted activity and measures idle time from it, by an installed tick
 * source or else the system tick.
 */
#include "app/core/ActivityClock.h"

#include "foundation/WindowsGlue.h"

namespace {

TTickSource &Source()
{
    static TTickSource source;
    return source;
}

int32_t lastActivityTick = 0;

} // namespace

void SetTickSource(TTickSource source)
{
    Source() = std::move(source);
}

int32_t CurrentTick()
{
    return Source() ? Source()() : GetTickCount31();
}

int32_t TicksSince(int32_t then)
{
    // The mask keeps the difference right across the wrap: from 0x7FFFFFF0 to 0x10 it gives 0x20.
    return (CurrentTick() - then) & 0x7FFFFFFF;
}

void NoteActivity()
{
    lastActivityTick = CurrentTick();
}

bool IdleFor(int32_t ms)
{
    return IdleTime() >= ms;
}

int32_t IdleTime()
{
    return TicksSince(lastActivityTick);
}
