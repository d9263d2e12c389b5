#include "docwindow/FormatPickerHook.h"

std::function<void(const TCharAttrs &)> &FormatPickedHook()
{
    static std::function<void(const TCharAttrs &)> hook;
    return hook;
}
