#pragma once
// The interface colours that the program's own controls, panels, menus and bars paint
// with: one program-wide set derived from the base colour of the current colour mode.
// Colours are 0x00BBGGRR values. The set is recomputed when the colour mode is applied
// (and, once toolbars exist, whenever their icon size is set); views read it directly.
#include "platform/ServiceSlot.h"

#include <cstdint>

struct TGuiColors
{
    bool Dark = false;
    uint32_t ToolbarBackground = 0xFFFFFF; // also the panel colour
    uint32_t TextColor = 0;
    uint32_t GrayTextColor = 0;
    uint32_t WindowColor = 0;
    uint32_t SelectionColor = 0;
    uint32_t LinkColor = 0;
    uint32_t HotLinkColor = 0;
    uint32_t LineColor = 0;
    uint32_t LineBrushColor = 0; // the colour of the stock brush bars are framed with
    uint32_t ErrorColor = 0;
    uint32_t AlertColor = 0;
    uint32_t HoverFrameColor = 0;
    uint32_t FaceColor = 0; // also the face brush's colour
    uint32_t FaceTextColor = 0;
    uint32_t MarkColor = 0;
    bool operator==(const TGuiColors &) const = default;
};

// Each of red, green and blue at most 80.
bool IsDarkColor(uint32_t color);
// The toolbar background that the base colour gives: every channel moved towards white
// by the base's luminance.
uint32_t ToolbarBackgroundFor(uint32_t base);
// A colour that is not dark, unchanged; a dark one as the toolbar background it would
// give as the base. This is also how the interface shows a colour chosen as its base.
uint32_t ToolbarColorForDarkBase(uint32_t color);
// The whole set for a base colour.
TGuiColors GuiColorsFor(uint32_t base);

// The program-wide set; light until first computed.
const TGuiColors &GuiColors();
// From the current colour mode of the options holder: the toolbar background, then
// every scheme colour and the ones derived from it.
void UpdateToolbarBackground();
void UpdateGuiColorScheme();

// The base colour of the current colour mode, which the colour picker edits.
uint32_t CurrentGuiBaseColor();
void SetCurrentGuiBaseColor(uint32_t color);

// The current colour mode to the whole interface: this set, the program's part (windows,
// menus, bars), then the document colours, whose system defaults follow the palette the
// program's part has just set.
void ApplyColorModeToUI();

// The program's part of applying a colour mode. Optional: the null object recolours nothing.
class ColorModeWindows
{
public:
    virtual ~ColorModeWindows() = default;
    virtual void Recolor() {}
};
ServiceSlot<ColorModeWindows> &ColorModeWindowsSlot();
