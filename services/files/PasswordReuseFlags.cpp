#include "services/files/PasswordReuseFlags.h"

#include "foundation/settings/TOptionsHolder.h"

bool PasswordReuseFlag(int32_t flag)
{
    return (GetOptionsHolder().LoadSave.ReuseEncPass & flag) != 0;
}

void SetPasswordReuseFlag(int32_t flag, bool on)
{
    int32_t &flags = GetOptionsHolder().LoadSave.ReuseEncPass;
    flags = on ? flags | flag : flags & ~flag;
}
