#pragma once
// The headings of one document as its document map lists them, in document order, with
// the map's place in them (current item, first row, horizontal scroll). Each document
// keeps its own list, so the map's choices and scroll position survive switching
// documents. Collapsed and chosen are marks of the heading paragraphs themselves, so they
// survive a rebuilt list and a moved section.
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TPar;

struct TDocMapItem
{
    WideString Text;
    int32_t ParIndex = 0;
    TPar *Par = nullptr;
    int8_t Level = 0;       // 0-8, 0 the top level
    TRect TextRect{};       // in map content coordinates
    int32_t TextWidth = -1; // measured once in the map's font; -1 not yet
    // Scratch values of a section move and of a sideways drag.
    int32_t MoveStart = 0;
    int32_t MoveCount = 0;
    int8_t DragLevel = 0;
};

class TDocMapItems
{
public:
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    bool IsCollapsed(int32_t i) const;
    bool IsChosen(int32_t i) const;
    void SetCollapsed(int32_t i, bool on);
    void SetChosen(int32_t i, bool on);
    int32_t ChosenCount() const;
    void ClearChosen();
    // Same headings: count, paragraphs, levels and texts (compared from the last).
    bool SameHeadings(const TDocMapItems &other) const;
    // Keeps the measured widths of the other list's items that stand at the same index
    // with the same paragraph and text.
    void TakeWidthsFrom(const TDocMapItems &other);
    void ForgetWidths();

    std::vector<TDocMapItem> Items;
    int32_t CurrentItem = -1; // the heading whose section holds the caret
    int32_t HScrollPos = 0;
    int32_t TopIndex = 0; // the first shown row
};
