#pragma once
// Texts with placeholders filled from arguments. The format may come from a language
// pack, so nothing in it is trusted: missing arguments leave the place empty.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// "%s", "%d" and "%g" take the next argument; "%N:s" takes argument N and the
// placeholders after it go on from N + 1; "%%" is a percent sign.
AnsiString FillTextArgs(const AnsiString &format, const std::vector<AnsiString> &args);
// The catalogue text of the id, filled.
AnsiString FormatUIText(int32_t textId, const std::vector<AnsiString> &args);
