#pragma once
// The program-wide activity tick: key strokes, commands, clipboard changes and the
// background steps note activity, and background work waits for pauses in it. All ticks
// are 31-bit millisecond counts; tests replace the clock.
#include <cstdint>
#include <functional>

using TTickSource = std::function<int32_t()>;

// An empty source restores the system tick (GetTickCount31).
void SetTickSource(TTickSource source);
int32_t CurrentTick();
// Milliseconds from then to now, across the 31-bit wrap.
int32_t TicksSince(int32_t then);

void NoteActivity();
// True when at least ms milliseconds passed since the last noted activity.
bool IdleFor(int32_t ms);
// Milliseconds since the last noted activity.
int32_t IdleTime();
