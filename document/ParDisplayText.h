#pragma once
// A paragraph as lists of headings show it: its list label, then its text on one line with
// symbol-font characters as asterisks, upper-cased when capitals formatting touches it.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

WideString GetParDisplayText(TDoc &doc, int32_t par);
