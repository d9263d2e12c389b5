#pragma once
// Which remembered password the password dialogs offer again, kept in the "ReuseEncPass"
// option; the passwords themselves stay in memory only (files/EncryptionPasswords.h).
#include <cstdint>

enum : int32_t
{
    // Try the remembered opening password on every encrypted document opened.
    kReuseOpeningPassword = 0x01,
    // Suggest the remembered saving password for new encrypted documents.
    kSuggestSavingPassword = 0x02,
};

bool PasswordReuseFlag(int32_t flag);
void SetPasswordReuseFlag(int32_t flag, bool on);
