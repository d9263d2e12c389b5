#pragma once
// A paragraph may keep out of the list its style carries: a heading whose file switched
// the style's numbering off and typed its number as text. The refusal is a paragraph
// without a list whose list level holds kStyleListRefused; loading, the writers and the
// readers keep it, and applying a style anew gives the style's list back.
#include "document/TParAttrs.h"

constexpr int8_t kStyleListRefused = -1;

bool RefusesStyleList(const TParAttrs &attrs);
void RefuseStyleList(TParAttrs &attrs);
