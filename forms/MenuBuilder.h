#pragma once
// Qt menus built from the program's menu descriptions. Each action carries its command
// id as its data; a separator or an item that runs nothing carries 0.
#include "foundation/MenuDescription.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

int32_t MenuItemCommand(const QAction &action);

// Appends the items of the description to the menu, level by level.
void BuildMenuFromData(QMenu &menu, std::string_view description);
void BuildMenuFromItems(QMenu &menu, const std::vector<TMenuItemData> &items);
// Appends the named menu, from the language pack's text when it has one that compiles.
void LoadLocalizedMenu(QMenu &menu, const std::string &name);
// Puts the items of the named menu, in order, at the front of the item's submenu.
void InsertNamedMenu(QAction &item, const std::string &name);
// The first item with the command, walking depth-first with the last child first and
// each parent after its children; nullptr when absent.
QAction *FindMenuItemByCommand(QMenu &popup, int32_t commandId);
// Appends to the item's submenu a copy of the source item and its whole submenu; the
// copy triggers the source.
void AddMenuItemCopy(QAction &item, QAction &source);
