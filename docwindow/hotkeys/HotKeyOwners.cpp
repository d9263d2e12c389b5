/*
 * Frees a hot key by finding its owner, asking, and then removing the key there. The lookups run
 * in a fixed order and the first hit ends the search, so one call takes the key from one owner at
 * most. Nothing is removed until ask has returned true.
 */
#include "docwindow/hotkeys/HotKeyOwners.h"

#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "docwindow/hotkeys/HotKeyHost.h"

bool TakeHotKeyFromOwner(THotKeyManager &m, THotKeyValue key,
                         const std::function<bool(const AnsiString &owner)> &ask)
{
    if (const int32_t command = m.CommandOfKey(key); command >= 0) {
        if (!ask(m.CommandName(command)))
            return false;
        m.RemoveKey(command, key);
        return true;
    }
    int32_t list = 0;
    AnsiString param;
    // The lookup fills list and param, which describe the owner; list and line then tell what to
    // erase.
    if (const int32_t line = m.FindComplexCommandByKey(key, list, param); line >= 0) {
        if (!ask(DescribeComplexHotKey(list, param)))
            return false;
        m.ComplexHotKeys[list].erase(m.ComplexHotKeys[list].begin() + line);
        return true;
    }
    THotKeyTargets *palette = m.Targets();
    // Without a palette the index is -1 and the search goes on to the symbols.
    if (const int32_t item = palette ? palette->FindFormatPaletteItem(key) : -1; item >= 0) {
        if (!ask(DescribeFormatPaletteItem(palette->FormatPaletteItemName(item))))
            return false;
        // Key 0 stands for no key; the item is not removed.
        palette->SetFormatPaletteItemKey(item, 0);
        return true;
    }
    int32_t code = 0;
    if (const int32_t line = m.FindSymbolByKey(key, code, param); line >= 0) {
        if (!ask(DescribeSymbolHotKey(param, code)))
            return false;
        m.SymbolHotKeys.erase(m.SymbolHotKeys.begin() + line);
    }
    return true;
}
