#pragma once
// The spelling context menu on screen: its menu description with the suggestions, the user
// dictionaries and the languages put in, bound to the command manager, followed by the
// clipboard and object menus, shown under the word's line (above it when it does not fit).
#include "foundation/Geometry.h"

#include <cstdint>

class QMenu;
struct SpellingMenuContent;

// The menu's own items: the description's, the run-time items put in, bound to commands.
void BuildSpellingMenu(QMenu &menu, const SpellingMenuContent &content);

void ShowSpellingMenuView(const SpellingMenuContent &content, TPoint lineTop, int32_t lineBottom);
