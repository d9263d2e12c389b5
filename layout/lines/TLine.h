#pragma once
// One laid-out line of a paragraph. Lines are measured in measuring units (MeasureScale.h)
// so that the same lines serve every zoom factor; a lazy screen pass (Format) derives
// whole-pixel widths at the current zoom. Heights, tops and widths given by boxes are
// twips. Lines are pooled by LineLayoutEngine.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TBox;
class TCompoundFragment;
class TPar;
struct TTextRange;
namespace platform {
class DeviceContext;
}

// Line flags.
constexpr uint32_t kLineEndsAtHyphenPoint = 0x1;
constexpr uint32_t kLineCarriesOwnerSpaceAbove = 0x2;
constexpr uint32_t kLineHasScaledPicture = 0x4;
constexpr uint32_t kLineHasRule = 0x8;
constexpr uint32_t kLineIsNew = 0x10;
constexpr uint32_t kLineHasSectionBreak = 0x20;
constexpr uint32_t kLineHasHighlight = 0x40;
constexpr uint32_t kLineInFlow = 0x80;
constexpr uint32_t kLineFirstOfRun = 0x100;
constexpr uint32_t kLineFirstFlowRow = 0x200;
constexpr uint32_t kLineLastFlowRow = 0x400;
constexpr uint32_t kLineTopFixed = 0x800;
constexpr uint32_t kLineFollowedBySectionPar = 0x1000;
constexpr uint32_t kLineIsSectionPar = 0x2000;
constexpr uint32_t kLineKeepsParMarkAfterPageBreak = 0x4000;
constexpr uint32_t kLineScreenWidthsCurrent = 0x8000;
constexpr uint32_t kLineDropCap = 0x10000;

// The part of a paragraph buffer a fill may still consume.
struct FillRange
{
    int32_t Pos = 0;       // byte offset in the paragraph buffer
    int32_t Remaining = 0; // bytes
};

class TLine
{
public:
    int32_t StartX = 0; // unzoomed screen pixels, set by Format
    TPar *Par = nullptr;
    int32_t AvailableWidth = 0; // twips
    int32_t FormatIndex = 0;    // in the layout's character-format table
    int32_t Ascent = 0;         // measuring units
    int32_t TextAscent = 0;
    int32_t Descent = 0;
    int32_t StartByte = 0;
    int32_t ByteLength = 0;
    int32_t Height = 0; // twips, spacing and space above and below included
    int32_t Top = 0;    // twips from the top of the box
    int32_t StartOffset = 0;
    int32_t Length = 0;
    TBox *Box = nullptr;
    int32_t Index = 0;
    uint16_t IndexInBox = 0;
    uint32_t Flags = 0;
    int32_t Run = 0;
    int32_t FlowX = 0; // twips: in flow, where the line's segment between obstacles starts
    // The flow layout that made every line of the paragraph (its obstacles, top and widths
    // hashed); 0 for a line made otherwise.
    uint64_t FlowKey = 0;
    int32_t LineNumber = 0;
    // The note-reference fields whose end code lies on the line, in text order.
    std::vector<ObjectHandle> FootnoteReferences;
    std::vector<ObjectHandle> EndnoteReferences;
    // n + 1 x positions for n characters, measuring units.
    std::vector<int32_t> Positions;

    // Fills the line from range.Pos, consuming at least one item; text is the
    // paragraph's plain text.
    void Fill(FillRange &range, const char16_t *text);
    // Aligns, justifies and computes the height.
    void Finish(const char16_t *text);
    // Builds the paragraph's screen widths for the line (flag kLineScreenWidthsCurrent).
    void Format();

    int32_t GetStartX() const;
    int32_t GetSpaceAbove() const;
    int32_t GetPixelHeight() const;
    bool EndsWithBreak() const;
    bool EndsWithSectionBreak() const;
    bool IsLoneBreak() const;
    bool IsLastOfPar() const;
    // x of boundary n in unzoomed screen pixels, from the screen widths.
    int32_t GetCharX(int32_t n);
    // GetCharX of every boundary 0..Length in one pass over the widths.
    void GetCharXs(std::vector<int32_t> &xs);
    // The width of the text without a closing paragraph mark, unzoomed screen pixels.
    int32_t TextWidth();
    // The boundary nearest to x (unzoomed screen pixels).
    int32_t CharIndexAtX(int32_t x);
    // The screen width of character n of the line, pixels at the current zoom.
    int32_t ScreenWidth(int32_t n);

    // Puts the line back into the state of a new one (flags kLineIsNew).
    void Reset();

    // Painting (TLinePaint.cpp): draws the passes (LinePaintContext.h) of the line with
    // its box's left edge at x and its top at y, device pixels.
    void Paint(platform::DeviceContext &dc, int32_t x, int32_t passes, int32_t y);
    void GetTextRange(TTextRange &range) const;
    // The first and last range of the ordered fragment that share characters with the
    // line; false when none does.
    bool FindSelectedRanges(const TCompoundFragment &fragment, int32_t &first, int32_t &last) const;
    bool StartsParagraphText() const;
    bool ShowsListLabel() const;

private:
    char16_t CharAt(int32_t n) const;
    int32_t Alignment() const;
    void Justify(const char16_t *text);
    void JustifySpaces(const char16_t *text, int32_t free);
    int32_t LastCountedChar(const char16_t *text) const;
    int32_t HeightFromSpacing() const;
    // Start x plus screen widths summing to sum, in unzoomed screen pixels.
    int32_t ScreenXFromWidths(int32_t sum) const;
};
