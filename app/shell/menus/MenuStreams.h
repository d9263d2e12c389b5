#pragma once
// The program's built-in menus, authored as menu text in resources/menus and compiled
// into the stored menu form at start-up.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Menus by name, each with the function that gives its menu text.
using TMenuTexts = std::vector<std::pair<std::string, std::string_view (*)()>>;

// The names of the built-in menus.
const std::vector<std::string> &BuiltInMenuNames();

// Compiles every built-in menu and registers it under its name; false when one of them
// does not compile (that one stays unregistered).
bool RegisterBuiltInMenus();
// Compiles and registers the menus; false when one of them does not compile.
bool RegisterMenuTexts(const TMenuTexts &texts);
