#pragma once
// Keyboard layouts by their xkb names ("us", "de", "fr(azerty)"), through libxkbcommon and
// the layout data of xkb-data.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct KeyboardLayoutList
{
    std::vector<AnsiString> names;
    int32_t active = 0;
};

// The layouts of the X server's keymap in their order and the one in use; nothing without
// an X display.
std::optional<KeyboardLayoutList> ServerKeyboardLayouts();
// The layout that goes with the input locale ("de" for de_DE), "us" when it has none.
AnsiString LocaleKeyboardLayout();

// The character that the key typing c in the source layout gives in the target layout, at
// the same shift level (Shift counts; AltGr does not); c itself when the source cannot
// type it or that key gives no character in the target.
char32_t CharInLayout(char32_t c, const AnsiString &source, const AnsiString &target);

// The Windows language id of a layout (its variant ignored); 0 for a name not known.
int32_t LanguageOfKeyboardLayout(std::string_view name);

} // namespace platform
