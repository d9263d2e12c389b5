/*
 * Decides what the saving password dialog starts with, judges the two typed entries and keeps an
 * accepted password for next time. The kSuggestSavingPassword flag links the ends: Accept stores
 * it, and InitialPassword deciphers the remembered text only while it is set.
 */
#include "services/dialogs/SavingPasswordModel.h"

#include "files/EncryptionPasswords.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"
#include "services/files/PasswordReuseFlags.h"

#include <string>

namespace {

constexpr char kTextPasswordTooShort[] = "The password cannot be shorter than %d characters.";
constexpr char kTextPasswordReenter[] = "Please reenter password.";
constexpr char kTextPasswordsDiffer[] = "Both password entries must match.";

} // namespace

bool SavingPasswordModel::InitialRemember() const
{
    return PasswordReuseFlag(kSuggestSavingPassword);
}

WideString SavingPasswordModel::InitialPassword() const
{
    if (!InitialRemember() || RememberedSavingPassword().empty())
        return {};
    // The named object keeps the deciphered text alive while View() is converted.
    const RevealedPassword password(
        GetEncryptionManager().DecryptString(RememberedSavingPassword()));
    return platform::Utf8ToWide(password.View());
}

// The first failing test decides the message, so a short password is reported before a missing
// confirmation. Length counts UTF-16 units: with a minimum of 8, seven fail and eight go on.
PasswordEntryCheck SavingPasswordModel::Check(const WideString &password,
                                              const WideString &confirmation) const
{
    if (password.empty())
        return {.Message = kTextPasswordBlank, .ClearSecond = true};
    if (password.size() < kMinSavingPasswordLength)
        return {.Message =
                    FillTextArgs(kTextPasswordTooShort, {std::to_string(kMinSavingPasswordLength)}),
                .ClearFirst = true,
                .ClearSecond = true};
    // Nothing is marked for clearing here; the result only points the focus at the second entry.
    if (confirmation.empty())
        return {.Message = kTextPasswordReenter, .Focus = PasswordEntry::Second};
    if (password != confirmation)
        return {.Message = kTextPasswordsDiffer,
                .Kind = mtWarning,
                .ClearFirst = true,
                .ClearSecond = true};
    return {};
}

void SavingPasswordModel::Accept(std::string_view password, bool remember) const
{
    SetPasswordReuseFlag(kSuggestSavingPassword, remember);
    if (remember)
        RememberSavingPassword(GetEncryptionManager().EncryptString(password));
}
