#pragma once
// The rules of a character grid without its painting: which codes its cells show, which
// one is selected, which row is at the top, and how keys, clicks and a held button move
// the selection. The map widget paints and routes events through it.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class CharMapGrid
{
public:
    static constexpr int32_t kColumns = 16;

    explicit CharMapGrid(int32_t visibleRows) : visibleRows_(visibleRows) {}

    // fonts is empty or parallel to codes (each cell in its own font). The selection
    // stays on its code when the new list holds it, else moves to the first code.
    void SetCodes(std::vector<uint32_t> codes, std::vector<WideString> fonts = {});

    const std::vector<uint32_t> &Codes() const { return codes_; }
    bool Empty() const { return codes_.empty(); }
    int32_t Count() const { return int32_t(codes_.size()); }
    uint32_t CodeAt(int32_t index) const { return codes_[index]; }
    // The cell's own font; empty for a grid of one font.
    WideString FontAt(int32_t index) const;

    int32_t VisibleRows() const { return visibleRows_; }
    int32_t TotalRows() const;
    int32_t TopRow() const { return topRow_; }
    int32_t MaxTopRow() const { return TotalRows() - visibleRows_; }
    // Clamped to 0..MaxTopRow.
    void SetTopRow(int32_t row);

    // -1 when the grid is empty.
    int32_t SelectedIndex() const { return selected_; }
    uint32_t SelectedCode() const { return Empty() ? 0 : codes_[selected_]; }
    WideString SelectedFont() const { return Empty() ? WideString() : FontAt(selected_); }

    // A code the grid lacks selects the first code; with several cells of the code the
    // last one in the font wins. The top row moves first as little as needed to show
    // the hint's row (an index, or -1), then the selected row. True when code or font
    // changed.
    bool Select(uint32_t code, const WideString &font = {}, int32_t scrollHint = -1);
    bool SelectIndex(int32_t index, int32_t scrollHint = -1);
    bool HasCell(uint32_t code, const WideString &font = {}) const;

    // The arrow keys, Home, End, Page Up and Page Down (Qt key codes); false for other
    // keys and for an empty grid.
    bool MoveByKey(int key);
    // The cell at a visible row and column (either may lie outside the grid); past the
    // last code the nearest existing cell. -1 for an empty grid.
    int32_t IndexAt(int32_t visibleRow, int32_t column) const;
    // One idle step while the button is held above (rowsOff < 0) or below the grid:
    // scrolls one row and selects the cell one row up or down. False when nothing moved.
    bool StepWhileHeld(int32_t rowsOff);

private:
    int32_t FindIndex(uint32_t code, const WideString &font) const;
    void BringIntoView(int32_t index);

    std::vector<uint32_t> codes_;
    std::vector<WideString> fonts_;
    int32_t visibleRows_;
    int32_t topRow_ = 0;
    int32_t selected_ = -1;
};
