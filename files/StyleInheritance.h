#pragma once
// Making a style list that a reader filled valid: unique names and hot keys, no cycles or
// overlong chains of base styles, and toggles that hold only 0, 1 or unset. The word
// formats mark a style's toggle as the opposite of what it inherits (129 for characters,
// 127 for paragraphs); that becomes a plain value from the base chain, or from the
// load's defaults when no base sets it.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/styles/TStyleList.h"

#include <cstdint>

constexpr int32_t kMaxStyleBaseDepth = 64;
constexpr int32_t kOppositeCharToggle = 129;
constexpr int32_t kOppositeParToggle = 127;

void FixStyleInheritance(TStyleList &styles, const TCharAttrs &defaultChar,
                         const TParAttrs &defaultPar);
