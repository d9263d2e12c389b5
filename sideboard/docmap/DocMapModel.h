#pragma once
// The rules of the document map, kept apart from its window so that tests drive them: the
// rows shown, the current item, the geometry of rows and expand boxes, the scroll bars'
// layout, what a click does to the choice, and the two drags (a vertical move of the
// chosen sections and a sideways change of their level). The window (TDocMap) feeds it
// sizes and mouse positions and paints from it.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDocMapItems;

// The deepest outline level the map can show ("DocMapLvls" at its default).
constexpr int32_t kAllMapLevels = 8;

// Sizes in pixels at the screen's resolution.
struct DocMapMetrics
{
    int32_t Step = 22; // indent per level
    int32_t Margin = 3;
    int32_t Box = 9; // expand box
    int32_t RowHeight = 18;
};

struct DocMapBarLayout
{
    bool HorizontalShown = false;
    bool VerticalShown = false;
    int32_t ContentWidth = 0;
    int32_t VisibleHeight = 0;
    int32_t HorizontalRange = 0;
    int32_t HorizontalPage = 0;
    int32_t VerticalMax = 0;
    int32_t VerticalPage = 0; // rows
};

enum class DocMapDrag : uint8_t
{
    None,
    Move,  // vertical: the chosen sections go before the drop row
    Level, // sideways: the chosen headings change level
};

// What a click asks of the document.
struct DocMapClickResult
{
    int32_t Item = -1;      // -1: nothing was hit
    bool MoveCaret = false; // the caret goes to the item's heading
};

class DocMapModel
{
public:
    using TextWidth = std::function<int32_t(const WideString &)>;

    DocMapModel(DocMapMetrics metrics, TextWidth textWidth);

    // The rows, rectangles and bars again; current is the caret's item, which may give way
    // to a collapsed heading hiding it.
    void Rebuild(int32_t current);
    void SetClientSize(int32_t width, int32_t height, int32_t barThickness);
    int32_t VisibleRows() const;
    // The text's left edge of an item of that level, scrolling left out.
    int32_t TextLeft(int32_t level) const;
    int32_t RowTop(int32_t row) const;
    // The row of an item, -1 when it is not shown.
    int32_t RowOfItem(int32_t item) const;
    // Whether an item has deeper items shown under it (and so an expand box).
    bool HasExpandBox(int32_t item) const;
    // The level a row is drawn at (its drag level during a sideways drag).
    int32_t ShownLevel(int32_t item) const;
    // Whether a row is drawn highlighted.
    bool ShowsChosen(int32_t item) const;
    void SetTopIndex(int32_t top);
    void SetHorizontalPosition(int32_t position);
    int32_t HorizontalPosition() const { return hPos_; }

    // Mouse, in client coordinates.
    int32_t RowAt(int32_t y) const;
    bool IsOnText(int32_t x, int32_t y) const;
    DocMapClickResult Click(int32_t x, int32_t y, bool doubleClick, bool ctrl, bool shift);
    // A press that moved by (dx, dy) from the press point: the drag it starts, if any.
    DocMapDrag DragFor(int32_t dx, int32_t dy, int32_t thresholdX, int32_t thresholdY) const;
    void BeginLevelDrag();
    // The pointer moved dx from the press point; whether the drag levels changed.
    bool MoveLevelDrag(int32_t dx);
    // The row the sections would go before; the row count for the end.
    int32_t DropRowAt(int32_t y) const;
    // The paragraph the sections go before; mainCount for the end of the text.
    int32_t DropTargetPar(int32_t dropRow, int32_t mainCount) const;
    void EndDrag();

    TDocMapItems *Items = nullptr;
    std::vector<int32_t> Rows; // item indices, top to bottom
    int32_t Levels = kAllMapLevels;
    DocMapMetrics Metrics;
    DocMapBarLayout Bars;
    bool RefreshRunning = false;
    bool RebuildPending = false;
    DocMapDrag Drag = DocMapDrag::None;
    int32_t DropRow = -1;
    int32_t LevelDelta = 0;
    bool OneLevel = false; // the chosen shown items share one level
    int32_t PressRow = -1;

private:
    int32_t CurrentAfterCollapse(int32_t current) const;
    void BuildRows();
    void PlaceRows();
    void LayOutBars();
    void ScrollToCurrent(int32_t current);
    void FollowCaretWithChoice();
    bool OnExpandBox(int32_t item, int32_t x) const;
    void ToggleCollapsed(int32_t item);
    void ChooseRowsTo(int32_t row);

    TextWidth textWidth_;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    int32_t barThickness_ = 0;
    int32_t hPos_ = 0;
    int32_t lowestChosenLevel_ = 0; // of a sideways drag
    int32_t levelRoom_ = 0;
};

// The map as text: each shown row after CR LF and a tab per level; "<No heading in
// document>" without rows.
WideString DocMapClipboardText(const DocMapModel &map);

constexpr char16_t kNoHeadingInDocument[] = u"<No heading in document>";
