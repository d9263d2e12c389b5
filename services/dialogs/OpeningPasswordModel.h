#pragma once
// The opening password dialog's rules: a password must be typed, and the "Try opening all
// encrypted documents with this password" choice switches the reuse of the remembered
// password on or off. The loader remembers a typed password once it opened a document.
#include "platform/StringTypes.h"
#include "services/files/PasswordEntryCheck.h"

class OpeningPasswordModel
{
public:
    bool InitialRemember() const;
    PasswordEntryCheck Check(const WideString &password) const;
    // After an accepted Check. Switching the reuse off also forgets the remembered
    // password, so that it is not kept unused.
    void Accept(bool remember) const;
};
