#pragma once
// The interface colours as the palette of the Qt widgets: menus, bars, lists and dialogs
// then paint in the colour mode's light or dark set.
#include "foundation/colors/GuiColorScheme.h"

#include <QPalette>

// A 0x00BBGGRR colour.
QColor QColorFromRef(uint32_t bgr);
QPalette PaletteFromGuiColors(const TGuiColors &colors);
// The program-wide set to the application's palette.
void ApplyGuiColorsToApplication();
