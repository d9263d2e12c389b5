#pragma once
// The format picker mouse mode's click: the character format at the clicked place goes to
// the program's target (the Format Palette, which adds it as a new item). Optional: while
// nothing is installed the click picks nothing; the null object drops a format.
#include "platform/ServiceSlot.h"

struct TCharAttrs;

class FormatPickerTarget
{
public:
    virtual ~FormatPickerTarget() = default;
    virtual void FormatPicked(const TCharAttrs &) {}
};
ServiceSlot<FormatPickerTarget> &FormatPickerTargetSlot();
