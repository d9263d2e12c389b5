/*
 * Holds the slot through which the palettes reach the hot key hints, with a null object that
 * answers the text unchanged.
 */
#include "forms/ColorHotKeyHints.h"

#include "platform/ServiceSlotListing.h"

namespace {

class NoColorHotKeys : public ColorHotKeyHints
{
public:
    AnsiString AppendColorHotKey(int32_t, uint32_t, const AnsiString &text) override
    {
        return text;
    }
};

// Defined before slot, which takes it while being initialised.
NoColorHotKeys noKeys;
ServiceSlot<ColorHotKeyHints> slot =
    ServiceSlot<ColorHotKeyHints>::Optional("colour hot key hints", noKeys);

} // namespace

ServiceSlot<ColorHotKeyHints> &ColorHotKeyHintsSlot()
{
    return slot;
}
QM_LIST_SLOT(ColorHotKeyHintsSlot)
