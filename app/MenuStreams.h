#pragma once
// The program's built-in menus, authored as menu text in resources/menus and compiled
// into the stored menu form at start-up.
#include <string>
#include <vector>

// The names of the built-in menus.
const std::vector<std::string> &BuiltInMenuNames();

// Compiles every built-in menu and registers it under its name; false when one of them
// does not compile (that one stays unregistered).
bool RegisterBuiltInMenus();
