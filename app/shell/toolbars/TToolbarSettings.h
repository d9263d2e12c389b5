#pragma once
// One complete toolbar configuration: the switched-off toolbars, the look of the buttons,
// the hints, the sizes of the toolbars and the commands on each. The program keeps one for
// each toolbar style. It is stored as one byte string of tagged records (uint16 tag, uint16
// length, payload; little-endian), and only when the user changed something.
#include "app/shell/toolbars/ToolbarTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSettingsStorage;

struct TToolbarControlWidth
{
    int32_t StoredId = 0; // of the toolbar type
    int32_t Command = 0;
    int32_t Width = 0;
    bool operator==(const TToolbarControlWidth &) const = default;
};

// What the defaults and the stored limits depend on.
struct TToolbarScreen
{
    int32_t Width = 0; // pixels
    int32_t Dpi = kDesignDpi;
};

class TToolbarSettings
{
public:
    TToolbarStyle Style = tsToolBands;
    bool Customized = false;
    bool CustomizeContextToolbars = false;
    uint8_t IconBrightness = 0; // 0 to 4
    uint8_t CommandRows = 1;    // 1 to 5, rows of each toolbar in a top band
    bool CompactSpacing = false;
    TToolbarButtonSize ButtonSize = tbsNormal;
    bool ToolbarNames = false;
    std::vector<int32_t> DisabledToolbars; // types
    uint8_t TooltipMode = 0; // 0 brief, 1 advanced, 2 brief then advanced after a delay
    bool ShowPreviews = false;
    std::array<int32_t, kToolbarTypeCount> ToolbarWidths{}; // 0: the default
    std::array<int32_t, kToolbarTypeCount> VerticalRows{};  // 0: the default
    // None: the type's default list.
    std::array<std::optional<std::vector<int32_t>>, kToolbarTypeCount> CommandLists;
    int32_t VerticalBandWidth = 0;                   // 0: the default
    std::vector<TToolbarControlWidth> ControlWidths; // in file order

    // Every field to the defaults of the style; the button size follows the screen width.
    void Defaults(const TToolbarScreen &screen);
    // Applies the records of a stored value over the current fields; customized when the
    // value is not empty. minWidth is the smallest toolbar width (scaled).
    void ApplyStoredValue(std::string_view value, int32_t minWidth);
    // The stored value; sorts the disabled list.
    std::string StoredValue();

    // The value of the key in the selected section ("General").
    void Load(TSettingsStorage &settings, std::string_view key, int32_t minWidth);
    // Writes the value only when customized.
    void Save(TSettingsStorage &file, std::string_view key);
    void Assign(const TToolbarSettings &source) { *this = source; }
    bool operator==(const TToolbarSettings &) const = default;
};

// The type's command list: the stored one, else the default (for the classic main toolbar
// the classic style's own).
const std::vector<int32_t> &ToolbarCommandList(const TToolbarSettings &settings, int type);

int32_t GetToolbarDefaultWidth(const TToolbarSettings &settings, int type, int32_t dpi,
                               const TToolbarMetrics &metrics);
// The last width stored for the type and command, kept between 2 scroll-bar widths and a
// quarter of the screen; else the combo's default; 0 for a command that is no combo.
int32_t GetToolbarControlWidth(const TToolbarSettings &settings, int type, int32_t command,
                               const TToolbarScreen &screen, int32_t scrollBarWidth);
// A combo box's width kept between two scroll-bar widths and a quarter of the screen.
int32_t ComboWidthInRange(int32_t wanted, int32_t scrollBarWidth, int32_t screenWidth);
// A stored toolbar width (not 0, the default) below the minimum becomes the minimum.
void RaiseToMinimumWidth(TToolbarSettings &settings, int type, int32_t minWidth);
// Replaces every width of the type and command; a width of 0 or less only removes them.
void SetToolbarControlWidth(TToolbarSettings &settings, int type, int32_t command, int32_t width);
