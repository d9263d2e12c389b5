#pragma once
// The 32 toolbar types: each one's stored id in the settings value, default widths by
// button size and spacing, default rows in a vertical band and default commands; the
// classic main toolbar's own defaults, and the default widths of the toolbar combos.
#include "app/shell/toolbars/ToolbarMetrics.h"

#include <array>
#include <optional>
#include <vector>

constexpr int kToolbarTypeCount = 32;
constexpr int kCustomToolbar1 = 7; // also the classic main toolbar in the classic style
constexpr int kCustomToolbar2 = 8;
constexpr int kCustomToolbar3 = 9;
constexpr int kHelpToolbar = 30;
constexpr int kDocumentBarToolbar = 31;

enum TToolbarStyle : uint8_t
{
    tsToolBands = 0,
    tsClassic = 1,
};

struct TToolbarTypeInfo
{
    int32_t StoredId = 0;
    // At 96 DPI, by button size then spacing (normal, compact).
    std::array<std::array<int32_t, 2>, 3> Widths{};
    int32_t VerticalRows = 1;
    std::vector<int32_t> Commands;
};

const TToolbarTypeInfo &ToolbarTypeInfo(int type);
// The type a stored id names, searched from the last type down; nullopt for none.
std::optional<int> ToolbarTypeOfStoredId(int32_t storedId);
const std::vector<int32_t> &ClassicMainToolbarCommands();

// The default width of a toolbar type at the screen's resolution; the classic main
// toolbar's is computed from the metrics.
int32_t DefaultToolbarWidth(TToolbarStyle style, int type, TToolbarButtonSize size, bool compact,
                            int32_t dpi, const TToolbarMetrics &metrics);
// The vertical band's default width at the screen's resolution.
int32_t DefaultVerticalBandWidth(TToolbarButtonSize size, bool compact, int32_t dpi);
// A combo command's default width at the screen's resolution; 0 for other commands.
int32_t DefaultComboWidth(int32_t command, TToolbarButtonSize size, bool compact, int32_t dpi);
