#pragma once
// The sizes toolbars are laid out with. The icon, cell, gap and part sizes follow the
// current button size and spacing; the fixed sizes are designed at 96 DPI and scaled once
// to the screen at start-up, a few adjusted afterwards so that small glyphs centre sharply
// on thin lines.
#include <array>
#include <cstdint>

enum TToolbarButtonSize : uint8_t
{
    tbsSmall = 0,
    tbsNormal = 1,
    tbsLarge = 2,
};

constexpr int32_t kDesignDpi = 96;
// The size of a tile in the stored strip.
constexpr int32_t kStoredTileSize = 24;

// v designed at 96 DPI, at dpi (truncated).
int32_t ScaleToDpi(int32_t v, int32_t dpi);

struct TToolbarMetrics
{
    int32_t IconSize = 24;   // I
    int32_t CellSize = 30;   // C
    int32_t Gap = 2;         // G
    int32_t SplitWidth = 11; // P: separators and arrow parts
    int32_t SmallGlyph = 9;  // S: separator and arrow glyphs
    int32_t HatchRing = 6;   // the hatch ring of document-bar buttons
    bool operator==(const TToolbarMetrics &) const = default;
};

TToolbarMetrics ComputeToolbarMetrics(int32_t dpi, bool compact, TToolbarButtonSize size);

constexpr int kScaledTableSize = 32;

// The fixed sizes; the defaults are the 96-DPI design values.
struct TToolbarSizes
{
    int32_t AdvancedHintWidth = 300;
    int32_t AdvancedHintMinWidth = 100;
    int32_t MinToolbarWidth = 36;
    int32_t GrabWidth = 2; // B
    int32_t LineWidth = 1; // L
    int32_t OddGlyph9 = 9; // kept odd
    int32_t OddGlyph15 = 15;
    int32_t LineGlyph9 = 9; // kept at the parity of the line width
    int32_t LineGlyph11 = 11;
    int32_t LineGlyph7 = 7;
    int32_t QuickTablePreviewWidth = 250;
    int32_t QuickTablePreviewHeight = 100;
    // Derived from L and B once the others are scaled.
    int32_t HintGap = 4; // 2B
    int32_t HalfLine = 0;
    int32_t LineAndHalf = 1;
    int32_t DoubleLine = 2;
    int32_t TripleLine = 3;
    int32_t QuadrupleLine = 4;
    // Entry n - 1 is scale(n), n = 1..32.
    std::array<int32_t, kScaledTableSize> Scaled{};
};

// Always from the design values, so scaling again never compounds.
TToolbarSizes ComputeToolbarSizes(int32_t dpi);

// The program's current metrics and fixed sizes.
const TToolbarMetrics &ToolbarMetrics();
const TToolbarSizes &ToolbarSizes();
void SetToolbarMetrics(const TToolbarMetrics &metrics);
// Scales the fixed sizes of the toolbars and asks the ruler to scale its own.
void InitToolbarSizes(int32_t dpi);
