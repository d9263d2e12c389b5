#pragma once
// The document window's context menu on screen: the main window's pop-up of each group,
// refreshed, its items shown in one menu with the separators the composition asks for.
#include "docwindow/ContextMenuGroups.h"
#include "foundation/Geometry.h"

#include <vector>

class QMenu;

// Fills menu with the parts' items; nothing without a main window.
void ComposeContextMenuInto(QMenu &menu, const std::vector<ContextMenuPart> &parts);
// Composes the menu and runs it at a screen point until it closes.
void ShowComposedContextMenu(const std::vector<ContextMenuPart> &parts, TPoint screen);
