#pragma once
// Interface sizes the side panels and dialogs share, in pixels at the screen's DPI: the
// top offset of a panel's content under its header and the standard list item height
// (the row height of the Bookmarks page and the document map).
#include <cstdint>

int32_t GetPanelTopOffset();
int32_t GetListItemHeight();
// A size given for 96 DPI at the screen's DPI, truncated.
int32_t ScaleFrom96Dpi(int32_t pixels);
