/*
 * Adds a colour's hot key to a palette hint; commands other than the highlight use the font colour
 * list.
 */
#include "app/wiring/ProgramColorHotKeys.h"

#include "app/core/CommandIds.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"

#include <string>

AnsiString ProgramColorHotKeys::AppendColorHotKey(int32_t command, uint32_t color,
                                                  const AnsiString &text)
{
    // The lists keep a colour as its signed decimal value.
    const int32_t list = command == kCmdHighlight ? kComplexHighlight : kComplexFontColor;
    int32_t line = 0;
    // The cast matters for high values: 0xFF000000 is looked up as "-16777216".
    const THotKeyValue key =
        GetHotKeyManager().FindComplexHotKey(list, std::to_string(int32_t(color)), line);
    return AppendHotKeyText(text, key);
}
