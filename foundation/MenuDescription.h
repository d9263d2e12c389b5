#pragma once
// The program's compact menu descriptions. A description is a byte stream of the items
// of one level, each {8-bit caption length, UTF-8 caption, signed 32-bit command id,
// little-endian}; byte 254 opens the submenu of the item before it, byte 255 closes the
// current level (the outermost one ends the description). Caption "-" is a separator,
// "?" a placeholder the command system fills when the menu opens; command id 0 runs
// nothing. Language packs give menus as text ("Menus\<name>.txt"), compiled into the
// same form.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint8_t kMenuSubmenu = 254;
constexpr uint8_t kMenuLevelEnd = 255;

struct TMenuItemData
{
    AnsiString caption;
    int32_t commandId = 0;
    std::vector<TMenuItemData> items; // the submenu

    friend bool operator==(const TMenuItemData &, const TMenuItemData &) = default;
};

// The items of a description. Reading stops at damage (an item cut short, a submenu
// before any item, nesting beyond 16 levels), keeping the items read before it.
std::vector<TMenuItemData> ParseMenuDescription(std::string_view description);

// One item in the stored form; the caption holds at most 253 bytes.
std::string MenuItemBytes(std::string_view caption, int32_t commandId);

// One item per line: ";" starts a comment; the leading blanks give the depth (one per
// level); the caption runs to "~", after which comes the command id (none: 0).
// nullopt when a caption is empty or too long, an id is not a number, or the first item
// is indented.
std::optional<std::string> CompileMenuText(std::string_view text);

// The program's built-in descriptions by name ("MAIN", "PASTEOPTIONS", ...).
void SetMenuResource(const std::string &name, std::string description);
std::string_view MenuResource(const std::string &name);

// The items of a named menu: from the language pack's text when it has one that
// compiles, else from the built-in description. The paste-options and cell-alignment
// commands get the menus "PASTEOPTIONS" and "CELLALIGN" as their submenus.
std::vector<TMenuItemData> LoadMenuItems(const std::string &name);
// The items of a description, with the same fixed submenus.
std::vector<TMenuItemData> MenuItemsFromData(std::string_view description);
// True for the items that only open one of those fixed submenus and run nothing.
bool OpensFixedSubmenu(int32_t commandId);
