#pragma once
// Where the controls of a command bar go: a grid of equal cells filled row after row from
// a command list, separators and split buttons narrower or wider, combos at their own
// widths; what does not fit into the allowed rows is left for the bar's overflow pop-up.
// Plain rules, so that the bar, its pop-up and the lists of the Customize dialog share them.
#include "app/shell/toolbars/ToolbarMetrics.h"
#include "embedded/CommandIds.h"
#include "platform/PixelGeometry.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Entries of a command list besides command ids.
constexpr int32_t kBarEntryEnd = 0;
constexpr int32_t kBarEntryEmptyCell = -1;
constexpr int32_t kBarEntryRowBreak = -2; // a break that is no control
constexpr int32_t kUnlimitedRows = INT_MAX;

// Flags of a build.
constexpr uint32_t kBuildKeepSize = 1;     // lay out without resizing the bar
constexpr uint32_t kBuildListMode = 2;     // no arrow parts, combos as names, all draggable
constexpr uint32_t kBuildCompactFrame = 4; // no left margin, rows start a gap down

// The five commands shown as combo boxes.
constexpr TCommandId kComboZoom = 206100;
constexpr TCommandId kComboStyle = 209050;
constexpr TCommandId kComboOutlineLevel = 209150;
constexpr TCommandId kComboFont = 212100;
constexpr TCommandId kComboFontSize = 212200;

// The pseudo-commands of the arrow part's glyph and of the band's scroll buttons.
constexpr TCommandId kArrowPartGlyph = 151130;
constexpr TCommandId kBandScrollBack = 151120;
constexpr TCommandId kBandScrollForward = 151121;
constexpr TCommandId kBandScrollUp = 151122;
constexpr TCommandId kBandScrollDown = 151123;

bool IsComboCommand(TCommandId id);
// Buttons whose whole face opens a drop-down menu.
bool IsMenuButtonCommand(TCommandId id);

enum TBarControlKind : uint8_t
{
    bckButton,
    bckSeparator,
    bckArrowPart, // the drop-down part of a split button, right of its button
    bckCombo,
    bckRowBreak, // 150101: a button seen only while the toolbars are customised
};

struct TBarControlSlot
{
    TBarControlKind Kind = bckButton;
    TCommandId Command = 0;
    int32_t ListIndex = 0; // of the entry in the command list
    TRect Bounds;          // a combo's height is the cell's; it centres itself in it
    bool MenuButton = false;
    bool HasArrowPart = false;
    bool operator==(const TBarControlSlot &) const = default;
};

struct TBarLayoutContext
{
    TToolbarMetrics Metrics;
    int32_t LineWidth = 1;       // L
    int32_t ScrollBarWidth = 17; // W
    int32_t GrabWidth = 2;       // B
    bool HasOverflow = false;
    bool InOverflow = false;
    bool Customizable = false;
    bool VerticalBand = false;
    bool LineUnderBand = false; // the main window draws a line under a top band
    // The combo's stored or table width; the width of its command name in list mode.
    std::function<int32_t(TCommandId)> ComboWidth;
    std::function<int32_t(TCommandId)> NameWidth;
};

struct TBarLayout
{
    std::vector<TBarControlSlot> Controls;
    int32_t RowsFilled = 0;
    // Where the rest of the list starts that goes into the overflow pop-up; none when the
    // list ended or the bar has no pop-up.
    std::optional<size_t> OverflowFrom;
    // The bar's size, unless the build keeps it.
    std::optional<int32_t> Width;
    std::optional<int32_t> Height;
};

TBarLayout LayoutCommandBar(const std::vector<int32_t> &commands, size_t first, int32_t width,
                            int32_t maxRows, uint32_t flags, const TBarLayoutContext &context);

// The height of a bar of rows in its band (the size rule of a build).
int32_t CommandBarHeight(int32_t rows, uint32_t flags, const TBarLayoutContext &context);

// Customize mode: where a dragged command lands among the controls of the row under the
// pointer, and the edits of a toolbar's command list that a drop or a drag off makes.
struct TDropSlot
{
    int32_t Left = 0; // a split button with its arrow part counts as one control
    int32_t Right = 0;
    int32_t ListIndex = 0;
};
struct TDropPlace
{
    int32_t Index = kUnlimitedRows; // the list index to insert at; kUnlimitedRows appends
    int32_t MarkX = 0;              // where the insert mark stands
    bool operator==(const TDropPlace &) const = default;
};
// The control nearest to x (0 between its edges, the first on a tie): before it, or after
// it when x is nearer its right edge. slots are the row's controls left to right; without
// any the command is appended, or put before the pop-up's first control when given.
TDropPlace FindDropPlace(const std::vector<TDropSlot> &slots, int32_t x, int32_t gap,
                         std::optional<int32_t> popupFirstIndex = std::nullopt);
// A move within the bar changes something only when the target is neither the source's
// own place nor the one after it.
bool DropMovesCommand(int32_t source, int32_t target);
void InsertToolbarCommand(std::vector<int32_t> &list, int32_t command, int32_t index);
// The narrowest a toolbar of the list may be in a top band: its widest single control
// (read up to the first 0), at least a cell, plus the gaps and 2; the document bar's
// toolbar (type 31) 100 pixels.
// How wide the edge is that drags a combo box's width in customize mode.
int32_t ComboResizeEdge();
int32_t ToolbarMinWidth(const std::vector<int32_t> &commands, int type, const TBarLayoutContext &c);
// Removes the entry at source and inserts it at target, one less when it came before.
void MoveToolbarCommand(std::vector<int32_t> &list, int32_t source, int32_t target);
void RemoveToolbarCommand(std::vector<int32_t> &list, int32_t index);
