#pragma once
// A long operation on the user-interface thread that Esc can cancel (the word-frequency
// count). While one runs the program-wide busy bit is set, so key handlers, commands and
// closing refuse work; the program's Esc hot key asks it to stop, and the operation looks
// at the request each time it has let the program handle input.
class LongOperationScope
{
public:
    LongOperationScope();
    ~LongOperationScope();
    LongOperationScope(const LongOperationScope &) = delete;
    LongOperationScope &operator=(const LongOperationScope &) = delete;

private:
    bool wasBusy_;
    bool wasRunning_;
};

bool IsLongOperationRunning();
// What the Esc hot key does while a long operation runs.
void RequestLongOperationCancel();
bool LongOperationCancelRequested();
