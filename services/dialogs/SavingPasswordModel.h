#pragma once
// The saving password dialog's rules: the password typed twice, exactly alike, and at
// least kMinSavingPasswordLength characters; the "Suggest this password" choice remembers
// it, enciphered, to pre-fill the next saving dialog.
#include "platform/StringTypes.h"
#include "services/files/PasswordEntryCheck.h"

#include <string_view>

constexpr int32_t kMinSavingPasswordLength = 8;

class SavingPasswordModel
{
public:
    bool InitialRemember() const;
    // The remembered password deciphered when it is to be suggested, else empty; the
    // caller wipes it.
    WideString InitialPassword() const;
    PasswordEntryCheck Check(const WideString &password, const WideString &confirmation) const;
    // After an accepted Check; password is UTF-8.
    void Accept(std::string_view password, bool remember) const;
};
