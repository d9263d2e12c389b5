/*
 * Keeps one program-wide word of flags, which scopes set and clear again.
 */
#include "foundation/DispatcherFlags.h"

uint32_t &DocDispatcherFlags()
{
    static uint32_t flags = 0;
    return flags;
}

bool DocDispatcherFlag(TDispatcherFlag flag)
{
    return (DocDispatcherFlags() & flag) != 0;
}

// added_ is worked out before the word changes: with 0x2 already set, a scope for 0x3 notes only
// 0x1 and later clears only that.
DispatcherFlagScope::DispatcherFlagScope(uint32_t flags) : added_(flags & ~DocDispatcherFlags())
{
    DocDispatcherFlags() |= flags;
}

DispatcherFlagScope::~DispatcherFlagScope()
{
    DocDispatcherFlags() &= ~added_;
}
