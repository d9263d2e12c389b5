#pragma once
// The account the program runs under.
#include "platform/StringTypes.h"

// The account's login name (at most 256 characters); empty when the system cannot tell.
WideString GetWindowsUserName();
