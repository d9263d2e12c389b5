#pragma once
// The verdict of a password dialog on OK: accepted, or the message to show, the entries
// to clear and the one that gets the focus while the dialog stays open.
#include "foundation/MessageBoxTables.h"
#include "platform/StringTypes.h"

#include <cstdint>

// Edits of the password dialogs hold at most this many characters.
constexpr int32_t kMaxPasswordLength = 64;

enum class PasswordEntry
{
    First,
    Second,
};

struct PasswordEntryCheck
{
    AnsiString Message; // empty when accepted
    uint8_t Kind = mtInformation;
    bool ClearFirst = false;
    bool ClearSecond = false;
    PasswordEntry Focus = PasswordEntry::First;

    bool Accepted() const { return Message.empty(); }
};

inline constexpr char kTextPasswordBlank[] = "This value cannot be blank.";
