#pragma once
// The status bar's 21 panels: their numbers, base widths and which of them react to a
// click, and the bar's geometry: which panels fit (the right-hand group never gives way)
// and where each shown panel stands.
#include "platform/PixelGeometry.h"

#include <array>
#include <cstdint>

enum TStatusPanel : uint8_t
{
    spPageAndSection = 0,
    spLineAndColumn = 1,
    spModified = 2,
    spInsertMode = 3,
    spStatusIcons = 4,
    spLanguage = 5,
    spSpellcheck = 6,
    spCharsWithoutSpaces = 7,
    spCharsWithSpaces = 8,
    spWords = 9,
    spFileSize = 10,
    spWritingTime = 11,
    spWritingSpeed = 12,
    spWritingTarget = 13,
    spDraftView = 14,
    spWrapView = 15,
    spPrintLayoutView = 16,
    spZoomSlider = 17,
    spZoom = 18,
    spColorMode = 19,
    spNotifications = 20,
};

constexpr int kStatusPanelCount = 21;
constexpr uint8_t kNoPanel = 255;
using TPanelSet = uint32_t; // bit n: panel n

constexpr TPanelSet PanelBit(int panel)
{
    return TPanelSet(1) << panel;
}

// The panels that still show and react without an active document.
constexpr TPanelSet kPanelsWithoutDocument = PanelBit(spColorMode) | PanelBit(spNotifications);

// Widths before scaling to the interface font.
constexpr std::array<int32_t, kStatusPanelCount> kPanelBaseWidths = {
    40, 40, 40, 20, 53, 50, 33, 30, 30, 30, 30, 50, 50, 100, 24, 24, 24, 150, 40, 22, 22};

// Panel 2 reacts only while Save is enabled; the caller says so.
bool IsClickablePanel(int panel, bool saveEnabled);

// What the geometry depends on.
struct TStatusBarFrame
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t separator = 1;
    bool startsAtFrameLeft = true; // no separator needed at the left edge
    bool spansFrame = true;        // no separator needed at the right edge
};

class TStatusBarLayout
{
public:
    // Hides panels 13, 12, ..., 0 (enabled ones only) until the enabled ones fit; true
    // when the hidden set changed.
    bool FitPanels(const TStatusBarFrame &frame, TPanelSet enabled,
                   const std::array<int32_t, kStatusPanelCount> &widths);
    TPanelSet Hidden() const { return hidden_; }
    TPanelSet Shown() const { return shown_; }
    // Empty for a panel not shown.
    TRect GetPanelRect(int panel) const { return rects_[panel]; }
    // The shown panel at the point, searched from the right; kNoPanel when none.
    uint8_t PanelAt(TPoint point) const;

private:
    void PlacePanels(const TStatusBarFrame &frame,
                     const std::array<int32_t, kStatusPanelCount> &widths);

    TPanelSet hidden_ = 0;
    TPanelSet shown_ = 0;
    std::array<TRect, kStatusPanelCount> rects_{};
};
