/*
 * Decides whether a newly picked hot key may be accepted, and frees it from its present use if the
 * user agrees. Four finders, one for each kind of assignment, share one signature and return the
 * owner's display name with a closure that removes the assignment. OwnerOf runs them in turn, and
 * AcceptHotKeyChoice calls the closure only after a Yes. The new assignment itself is not made
 * here.
 */
#include "dialogs/HotKeyChoice.h"

#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/text/TextArgs.h"

#include <functional>

namespace {

// A found use of a key. The release closure refers to the manager or palette and holds an id or
// row number, so it must run before those lists change.
struct TKeyOwner
{
    AnsiString name;
    std::function<void()> release;
};

std::optional<TKeyOwner> CommandOwner(THotKeyManager &keys, THotKeyValue key)
{
    const int32_t id = keys.CommandOfKey(key);
    if (id < 0)
        return std::nullopt;
    // The id and key are captured by value, because the closure outlives this call; the manager is
    // captured by reference.
    return TKeyOwner{keys.CommandName(id), [&keys, id, key] { keys.RemoveKey(id, key); }};
}

std::optional<TKeyOwner> ComplexOwner(THotKeyManager &keys, THotKeyValue key)
{
    int32_t list = 0;
    AnsiString param;
    const int32_t line = keys.FindComplexCommandByKey(key, list, param);
    if (line < 0)
        return std::nullopt;
    // The list number and the line together address the entry, since each list of complex commands
    // is searched and erased separately.
    return TKeyOwner{DescribeComplexHotKey(list, param), [&keys, list, line] {
                         keys.ComplexHotKeys[list].erase(keys.ComplexHotKeys[list].begin() + line);
                     }};
}

std::optional<TKeyOwner> PaletteOwner(THotKeyManager &keys, THotKeyValue key)
{
    THotKeyTargets *palette = keys.Targets();
    if (palette == nullptr)
        return std::nullopt;
    // The palette has no lookup by key, so its items are scanned and the first match wins. Release
    // sets the item's key to 0, which leaves the item itself in place.
    for (int32_t item = 0; item < palette->FormatPaletteItemCount(); ++item)
        if (palette->FormatPaletteItemKey(item) == key)
            return TKeyOwner{DescribeFormatPaletteItem(palette->FormatPaletteItemName(item)),
                             [palette, item] { palette->SetFormatPaletteItemKey(item, 0); }};
    return std::nullopt;
}

std::optional<TKeyOwner> SymbolOwner(THotKeyManager &keys, THotKeyValue key)
{
    int32_t code = 0;
    AnsiString font;
    const int32_t line = keys.FindSymbolByKey(key, code, font);
    if (line < 0)
        return std::nullopt;
    return TKeyOwner{DescribeSymbolHotKey(font, code), [&keys, line] {
                         keys.SymbolHotKeys.erase(keys.SymbolHotKeys.begin() + line);
                     }};
}

std::optional<TKeyOwner> OwnerOf(THotKeyManager &keys, THotKeyValue key)
{
    // The order matters: the first finder with a match decides whose name is shown and what is
    // released.
    for (auto find : {CommandOwner, ComplexOwner, PaletteOwner, SymbolOwner})
        if (std::optional<TKeyOwner> owner = find(keys, key))
            return owner;
    return std::nullopt;
}

} // namespace

bool AcceptHotKeyChoice(THotKeyManager &keys, THotKeyValue opened, THotKeyValue chosen,
                        const AnsiString &itemName)
{
    if (chosen == 0 || chosen == opened)
        return true;
    const AnsiString keyText = HotKeyToText(chosen);
    // This comes before the owner search, so a reserved key is refused outright and the user is
    // never offered a reassignment.
    if (IsReservedHotKey(chosen)) {
        ShowMessageBox(FormatUIText(kTextTheHotKeyIsReservedPlease, {keyText}), mtWarning, mbSetOK);
        return false;
    }
    const std::optional<TKeyOwner> owner = OwnerOf(keys, chosen);
    if (!owner)
        return true;
    const AnsiString question =
        FormatUIText(kTextTheHotKeyIsAlreadyAssigned, {keyText, owner->name, itemName});
    // Any answer but Yes, closing the box included, leaves the old assignment untouched.
    if (ShowMessageBox(question, mtConfirmation, mbSetYesNo) != mrYes)
        return false;
    owner->release();
    return true;
}
