#pragma once
// Identifiers that must not repeat across runs and machines.
#include "platform/StringTypes.h"

// A random (version 4) GUID as text without braces, "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX"
// in upper case, from the system's random source; when that fails, the current date and
// time as text.
AnsiString NewGuidString();
