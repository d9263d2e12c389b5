/*
 * Checks that an opening password was typed and carries the reuse choice between the stored flag
 * and the dialog; the object has no state of its own.
 */
#include "services/dialogs/OpeningPasswordModel.h"

#include "files/EncryptionPasswords.h"
#include "services/files/PasswordReuseFlags.h"

bool OpeningPasswordModel::InitialRemember() const
{
    return PasswordReuseFlag(kReuseOpeningPassword);
}

PasswordEntryCheck OpeningPasswordModel::Check(const WideString &password) const
{
    if (password.empty())
        return {.Message = kTextPasswordBlank};
    return {};
}

void OpeningPasswordModel::Accept(bool remember) const
{
    SetPasswordReuseFlag(kReuseOpeningPassword, remember);
    if (!remember)
        RememberOpeningPassword(AnsiString());
}
