#pragma once
// The Paragraph Borders & Shading dialog's working border set and shading: a click on a
// line of the preview sets it with the chosen width and colour, removes it when it
// already is that line, or sets all five when it is mixed; a long press picks the line's
// width and colour instead. Quick buttons set or remove groups of lines, and a
// program-wide border clipboard carries one line or all five between dialogs.
#include "document/TBorderSet.h"
#include "platform/StringTypes.h"

#include <cstdint>

constexpr int32_t kMixedBorderLine = INT32_MIN;
constexpr int32_t kNoHotLine = 255;
// A press held longer than this picks the line's width and colour.
constexpr int32_t kPickPressMs = 1000;
constexpr int kBorderWidthCount = 9;
constexpr int32_t kBorderWidths[kBorderWidthCount] = {5, 10, 15, 20, 30, 45, 60, 90, 120};
// The width and colour chosen when the left line gives none.
constexpr int32_t kDefaultBorderWidth = 10;

enum TQuickBorders
{
    qbRemoveAll = 0,
    qbInside = 1,
    qbOutside = 2,
    qbAll = 3,
};

// Width in twips as points with fractions: "1 1/2", "3/4", "2"; a width not divisible by
// 5 twips as a decimal number.
WideString FormatTwentiethsAsPoints(int32_t twips);

class TBorderFormModel
{
public:
    // setNumber kUnsetParWord: every line mixed. shading kUnsetParAttr: unset.
    TBorderFormModel(int32_t setNumber, int32_t shading, bool unsetMode);

    const TBorderSet &Set() const { return set_; }
    const TBorderLine &Line(int line) const { return set_.Lines[line]; }
    int32_t Shading() const { return shading_; }
    void SetShading(int32_t shading) { shading_ = shading; }
    int32_t ChosenWidth() const { return width_; }
    int32_t ChosenColor() const { return color_; }
    void Choose(int32_t width, int32_t color);

    int32_t HotLine() const { return hot_; }
    void SetHotLine(int32_t line) { hot_ = line; }
    // The release of a click on the preview after a press of heldMs.
    void Click(int32_t heldMs);
    void Quick(TQuickBorders which);

    bool CanCopyBorder() const;
    bool CanPasteBorder() const;
    bool CanPasteAllBorders() const;
    void CopyBorder();
    void CopyAllBorders();
    void PasteBorder();
    void PasteAllBorders();

    // The hint over a line of the preview.
    WideString Hint(int line) const;

    // The four spacings of "Border &Spacing..." (left, top, right, bottom); the between
    // line takes the top one.
    void SetSpacings(const int32_t (&spacings)[4]);

    // False when there is nothing to store: a mixed left line and no shading. Else
    // number receives the interned set unless the left line is mixed.
    bool Result(int32_t &number, int32_t &shading) const;

private:
    void SetLine(int line);
    void RemoveLine(int line);

    TBorderSet set_;
    int32_t shading_;
    bool unsetMode_;
    int32_t width_ = kDefaultBorderWidth;
    int32_t color_;
    int32_t hot_ = kNoHotLine;
};

// The program-wide border clipboard, emptied for tests.
void ClearBorderClipboard();
