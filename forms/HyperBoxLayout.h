#pragma once
// The hyper box's text laid out without a window: the mark-up wrapped into lines (each
// code unit measured once and its advance kept), the links found in it, and hit testing,
// so that painting and the mouse never measure again. Positions are 0-based indices into
// the text.
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

constexpr int32_t kAllLines = std::numeric_limits<int32_t>::max();

// One link (code 1) or passive span (code 5): its opening and closing code's positions.
struct THyperBoxHLink
{
    bool Passive = false;
    int32_t StartIndex = 0;
    int32_t EndIndex = 0;
    int32_t Number = 0;
    int32_t Second = 0;
    QString Hint;
};

// The running state of the mark-up: bold, the four line switches and two colours.
struct THyperMarkupState
{
    bool Bold = false;
    bool Indent1 = false;
    bool Indent2 = false;
    bool Centred = false;
    bool RightAligned = false;
    uint32_t TextColor = 0;
    uint32_t BackColor = 0; // on a line's start state: the line's fill colour
};

struct THyperBoxLine
{
    int32_t StartIndex = 0;
    int32_t Count = 0;
    std::vector<int32_t> Widths;
    int32_t Width = 0;
    THyperMarkupState Start;
};

// Pixel sizes of the box's items, at 100 %.
struct THyperBoxSizes
{
    int32_t LM = 8;  // left and right text margin
    int32_t B = 9;   // expand box side
    int32_t BG = 4;  // gap after an expand box; the default top margin
    int32_t C = 13;  // check box side
    int32_t CG = 5;  // gap after a check box
    int32_t I1 = 12; // first indent
    int32_t I2 = 22; // second indent (never scaled)
    int32_t U = 1;   // frame and rule thickness
    int32_t W = 16;  // glyph cell width
    int32_t S = 12;  // swatch side
};
// Scaled to the interface scale, except the second indent.
THyperBoxSizes ScaledHyperBoxSizes();

class THyperBoxLayout
{
public:
    THyperBoxLayout();

    QString Text;
    std::vector<THyperBoxLine> Lines;
    std::vector<THyperBoxHLink> Links;
    THyperBoxSizes Sizes;
    QFont Font;
    uint32_t BackgroundColor = 0xFFFFFF;
    uint32_t TextColor = 0;
    uint32_t LinkColor = 0xFF0000;
    uint32_t HotLinkColor = 0x0000FF;
    uint32_t GreyColor = 0xA0A0A0;
    int32_t VisibleLines = 0;
    int32_t TopMargin = 0;
    int32_t LayoutWidth = 0;
    int32_t MaxLineWidth = 0;
    int32_t HorzOffset = 0;
    // The first visible line; owners may point it at a value of their own.
    int32_t *TopLineRef = &topLine_;
    bool LaidOut = false;

    int32_t TopLine() const { return *TopLineRef; }
    // Points the first line at the owner's value, or back at the box's own.
    void UseTopLineRef(int32_t *ref) { TopLineRef = ref ? ref : &topLine_; }
    // Measured from the font on first use unless set.
    int32_t GetLineHeight();
    int32_t TextHeight();
    void SetLineHeight(int32_t height) { lineHeight_ = height; }

    // Lays the text out for a box width; true when a vertical bar of the given thickness
    // is needed (the lines are then wrapped beside it and the first line is limited).
    bool Layout(int32_t width, int32_t barThickness);
    void BuildLines(int32_t wrapWidth);
    void BuildLinks();

    // The link holding the position (the last one listed), -1 for none.
    int32_t LinkAtIndex(int32_t position) const;
    // The link under a point of the box, -1 for none.
    int32_t LinkAt(int32_t x, int32_t y);
    // How far a line's content starts right of the margin: indent, centring, alignment.
    int32_t LineShift(const THyperBoxLine &line) const;
    // The advance of one code unit of text in the current font.
    int32_t CharAdvance(QChar c, bool bold) const;

private:
    void MeasureLine(THyperBoxLine &line, THyperMarkupState &state, int32_t available) const;
    int32_t IndentOf(const THyperMarkupState &state) const;
    // Forgets the advances when the font changed since they were measured.
    void SyncFontCache() const;
    int32_t AdvanceOf(QChar c, bool bold) const;

    int32_t topLine_ = 0;
    int32_t lineHeight_ = 0;
    int32_t textHeight_ = 0;
    // Advances measured in this layout, plain and bold; the common code units are kept.
    static constexpr char16_t kCachedAdvances = 0x3000;
    mutable std::optional<QFont> measuredFont_;
    mutable std::optional<QFontMetrics> metrics_[2];
    mutable std::array<std::array<int32_t, kCachedAdvances>, 2> advances_{};
};

// The number a digit group holds; an empty group gives the default.
int32_t HyperNumber(const QString &text, int32_t from, int32_t to, int32_t empty);
