#pragma once
// The shade of alternating rows and highlighted blocks in the board reports.
#include "foundation/colors/GuiColorScheme.h"

// RGB(96, 96, 96) in the dark interface mode; else the panel colour at 97 %.
uint32_t PanelShadeColorOf(const TGuiColors &colors);
uint32_t GetPanelShadeColor();
