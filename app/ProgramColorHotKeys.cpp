/*
 * Looks up the hot key assigned to one colour and appends it to a text.
 */
#include "app/ProgramColorHotKeys.h"

#include "app/CommandIds.h"
#include "docwindow/HotKeyText.h"
#include "docwindow/THotKeyManager.h"

#include <string>

AnsiString ProgramColorHotKeys::AppendColorHotKey(int32_t command, uint32_t color,
                                                  const AnsiString &text)
{
    // The lists keep a colour as its signed decimal value.
    const int32_t list = command == kCmdHighlight ? kComplexHighlight : kComplexFontColor;
    int32_t line = 0;
    // The colour must be cast to signed before conversion: 0xFFFFFFFF is searched as "-1", not
    // "4294967295".
    const THotKeyValue key =
        GetHotKeyManager().FindComplexHotKey(list, std::to_string(int32_t(color)), line);
    return AppendHotKeyText(text, key);
}
