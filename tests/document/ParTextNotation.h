#pragma once
// A compact notation for paragraph buffers in tests: ASCII text stands for its UTF-16
// units, "{n=v}" for inline code n with value v. "ab{1=20}c" is a, b, a size code, c.
#include "document/TInlineCode.h"
#include "document/TPar.h"

#include <string>

void AppendNotation(TMemory &buffer, const std::string &notation);
// Appends through the paragraph, keeping its length.
void AppendNotation(TPar &par, const std::string &notation);
std::string ToNotation(const TMemory &buffer);
