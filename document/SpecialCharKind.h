#pragma once
// How an incoming character maps onto the model's special-character placeholders.
#include "platform/StringTypes.h"

// The TSpecialChar kind of an incoming character; 0 when it is not special.
int SpecialCharKind(WideChar ch);
