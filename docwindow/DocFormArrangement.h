#pragma once
// Where a document window's rulers and scroll bars go and the text area they leave, for
// one pane and the view options in force. Kept apart from the widgets so that every
// combination of rulers, scroll bars and full screen can be checked directly.
#include "foundation/Geometry.h"

#include <cstdint>

struct DocFormArrangeInput
{
    TRect Pane;                   // the active pane in client pixels
    uint32_t ViewControls = 0;    // the "Ctrls" word
    bool FullScreen = false;      // the full-screen command is on
    uint32_t FullScreenGui = 128; // "FS_GUI"
    bool CustomizingToolbars = false;
    uint8_t ViewMode = 0;
    uint8_t ZoomMode = 0;
    int32_t RulerHeight = 24;
    int32_t VerRulerWidth = 24;
    int32_t HScrollHeight = 16; // the system's scroll-bar sizes
    int32_t VScrollWidth = 16;
    int32_t ContentWidth = 0;           // pixels the view needs horizontally
    bool VerticalRangeNotEmpty = false; // the vertical bar's maximum lies above its minimum
    bool BrowseButtons = false;         // "General" "FlagsDOn" asks for the browse buttons
};

struct DocFormArrangement
{
    bool RulerVisible = false;
    bool VerRulerVisible = false;
    bool HScrollVisible = false;
    bool VScrollAllowed = false;
    bool VScrollVisible = false;
    TRect Ruler;
    TRect VerRuler;
    TRect HScroll;
    TRect VScroll;
    int32_t HScrollPage = 0;
    int32_t VScrollPage = 0;
    uint8_t VScrollParts = 0; // the vertical bar's parts: its end box beside the horizontal bar
    TRect TextArea;
};

DocFormArrangement ArrangeDocFormControls(const DocFormArrangeInput &in);

// The text area a pane leaves with the controls visible as given.
TRect DocFormTextArea(const TRect &pane, const DocFormArrangement &controls,
                      const DocFormArrangeInput &sizes);
