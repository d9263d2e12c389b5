#pragma once
// The format picker mouse mode's click: the character format at the clicked place goes to
// whoever the program installs (the Format Palette, which adds it as a new item).
#include <functional>

struct TCharAttrs;

std::function<void(const TCharAttrs &)> &FormatPickedHook();
