#pragma once
// The state of painting one line (TLine::Paint): the passes asked for, the pixel origin,
// the current character format walked code by code, the display copy of the line's
// characters, the pending run and the underline records. Text is drawn at the positions
// of the paragraph's width cache, never measured again. The walk and the runs are in
// LinePainter.cpp, the formatting marks in FormattingMarks.cpp, the backgrounds, borders
// and underlines in LineDecorations.cpp.
#include "document/TCharAttrs.h"
#include "foundation/HandleTable.h"
#include "layout/lines/LinePaintContext.h"
#include "layout/lines/UnderlineGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class DeviceContext;
}
class ParagraphOwner;
class PixelCanvas;
struct TBorderLine;
class TLine;
class TPar;
class TShape;
class TSharedFont;

// The width of a text in the font at its own advances, pixels.
int32_t TextWidth(TSharedFont &font, std::u16string_view text);

// One underline as drawn runs recorded it.
struct UnderlineRecord
{
    int32_t First = 0; // character indices in the line, end exclusive
    int32_t End = 0;
    int32_t Top = 0; // text top, pixels
    int16_t Ascent = 0;
    int16_t Descent = 0;
    uint32_t Color = 0; // the run's text colour
    TCharAttrs Format{};
};

class LinePainter
{
public:
    LinePainter(TLine &line, platform::DeviceContext &dc, int32_t x, int32_t passes, int32_t y);
    void Paint();

private:
    // How a character of the display copy is drawn.
    enum class CharRole : uint8_t
    {
        Text,    // joins the pending run
        OwnRun,  // drawn alone, in the marks colour when marks are in colour
        Special, // drawn by its own step, never as run text
    };

    // Geometry and conversions (LinePainter.cpp).
    int32_t CharX(int32_t n);
    int32_t Zoom(int32_t pixels) const;
    int32_t TwipsToPixels(int32_t twips) const;
    int32_t FontHeight(int32_t halfPoints) const;
    int32_t BaselineFor(int32_t raiseTwips) const;
    // The text band of the line, pixels.
    int32_t TextTop() const;
    int32_t TextBottom() const;
    bool Has(int32_t pass) const { return (passes_ & pass) != 0; }
    void Fill(const platform::PixelRect &rect, uint32_t color);

    // The walk and the runs (LinePainter.cpp).
    void Prepare();
    void PrepareText();
    bool OutsideUpdateRegion() const;
    void CollectSelection();
    void AddSelectedRanges(int32_t kind);
    void Walk();
    void AttrCode(int32_t attr, int32_t value);
    void CharCode(uint8_t code, uint32_t value);
    void TextUnit(char16_t unit);
    void Flush();
    void DrawOwnRun(int32_t index, char16_t glyph);
    void SelectRunFont();
    TSharedFont &RunFont(bool smallCapsPiece);
    uint32_t RunColor() const;
    int32_t RunTop(const TSharedFont &font) const;
    void DrawRun(int32_t first, int32_t count);
    void DrawRunPieces(int32_t first, int32_t count, int32_t dx, int32_t dy);
    void DrawRunText(TSharedFont &font, int32_t first, int32_t count, int32_t dx, int32_t dy);
    void DrawEffects(int32_t first, int32_t count);
    void DrawLineEndHyphen(int32_t first, int32_t count);
    void DrawStrike(int32_t first, int32_t count);
    void RecordUnderline(int32_t first, int32_t count);

    // List labels and line numbers (LineLabels.cpp).
    void PaintListLabel();
    void PaintLineNumber();
    // Paints the auxiliary line of a label or number so that its text ends at right,
    // with this line's heights, so that the baselines agree.
    void PaintAuxiliaryLine(TLine &aux, int32_t right, int32_t passes);

    // Formatting marks (FormattingMarks.cpp).
    void MakeDisplayCopy();
    CharRole RoleOf(int32_t index, char16_t plain) const;
    // The current font cannot show the mark glyph: a symbol font, or one without it.
    bool NeedsMarkFont(char16_t glyph) const;
    void SpecialChar(int32_t index, int32_t kind);
    void DrawBreakLabel(int32_t index, int32_t labelKind);
    void DrawLineBreakMark(int32_t index);
    void DrawTab(int32_t index);
    void DrawTabArrow(int32_t left, int32_t right);
    void DrawOptionalHyphenMark(int32_t index);
    void DrawNoteNumber(int32_t index);
    void DrawFieldBracket(int32_t index, bool begin);
    void DrawParPropertySquare();
    void DrawCollapseMarker();
    void DashedLine(int32_t x1, int32_t x2, int32_t pattern, uint32_t color, int32_t y);
    uint32_t MarkColor() const;

    // Inline pictures and rules (InlinePicturePainter.cpp).
    bool IsOnlySelectedObject(int32_t index) const;
    void DrawObject(int32_t index, ObjectHandle shape);
    void DrawRule(const TShape &shape, const platform::PixelRect &line);
    void DrawPicturePlaceholder(const platform::PixelRect &rect, bool selected);
    void DrawSelectionFrame(const platform::PixelRect &rect, bool withHandles);

    // Decorations (LineDecorations.cpp).
    platform::PixelRect GetParagraphFrame();
    void FillParagraphShading();
    void FillHighlights();
    void ShadeFields();
    void DrawBarTabs();
    void DrawUnderlines();
    void DrawUnderline(const UnderlineRecord &record);
    void DrawUnderlineShape(const UnderlineRecord &record, int32_t dx, int32_t dy, uint32_t color);
    void DrawSpellingMarks();
    void DrawParagraphBorders();
    // One border line whose outer bar is given; a double line adds its inner bar a gap
    // of the bar's thickness further in (inwardX, inwardY: the unit step inwards).
    void FillBorderLine(const platform::PixelRect &bar, const TBorderLine &line, int32_t inwardX,
                        int32_t inwardY);
    platform::PixelRect FillBand(int32_t top, int32_t spaceAbove) const;

    TLine &line_;
    TPar &par_;
    ParagraphOwner &owner_;
    platform::DeviceContext &dc_;
    const PaintPalette &palette_;
    const PaintTarget &target_;
    HighlightCollector &highlights_;
    LineSurroundings &surroundings_;
    int32_t x_;
    int32_t y_;
    int32_t passes_;
    int32_t height_ = 0; // pixels
    int32_t zoom_ = 100;
    int32_t zoomInEffect_ = 100;
    int32_t ppi_ = 96; // screen DPI at the zoom in effect
    LinePaintView view_;
    bool preview_ = false;
    bool dimmed_ = false;
    bool marks_ = false;
    bool marksInColor_ = false;
    bool auxiliary_ = false;
    PixelCanvas *canvas_ = nullptr; // direct pixel writes, when dc draws on a canvas

    std::u16string plain_;    // the line's characters, one unit per position
    std::u16string display_;  // what runs draw
    std::vector<int32_t> xs_; // pixel x of every boundary, filled on first need
    TCharAttrs format_{};
    TCharAttrs lineStartFormat_{};
    int32_t runStart_ = 0;
    int32_t runCount_ = 0;
    int32_t consumed_ = 0;
    uint32_t codeValue_ = 0; // of the character code being drawn
    bool fontPending_ = true;
    bool markFont_ = false; // runs take the default face, which has the mark glyphs
    TSharedFont *font_ = nullptr;
    uint32_t textColor_ = 0;
    std::vector<UnderlineRecord> underlines_;
    bool frameMade_ = false;
    platform::PixelRect frame_{};
};
