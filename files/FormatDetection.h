#pragma once
// Which format a file has, by its signatures only, before any reader runs.
#include "files/TLoadContext.h"

// Whether the file has the signature of format; every format above 5 always has.
bool DetectFormatIs(int32_t format, TLoadContext &context);
// The first of 0, 2, 4, 1, 3, 5 whose test succeeds; else plain text.
int32_t DetectFormat(TLoadContext &context);
