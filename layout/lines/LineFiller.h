#pragma once
// The program-wide state of filling one line: the current character format, the fonts
// selected for it, the last break opportunity to roll back to, a pending centre, right
// or decimal tab and the hyphenation candidates of the word under the line's end. One
// instance; lines are filled one at a time on the user-interface thread.
#include "document/TCharAttrs.h"
#include "foundation/TTabTable.h"
#include "layout/MeasureScale.h"
#include "layout/lines/TLine.h"

#include <cstdint>
#include <vector>

namespace platform {
class DeviceContext;
}
class LineLayoutContext;
class TKerningPairs;
class TMemory;
class TSharedFont;

// The size in half-points of the font a format's characters are measured in: smaller for
// superscript and subscript.
int32_t WidthFontHalfPoints(const TCharAttrs &format);

class LineFiller
{
public:
    LineFiller(platform::DeviceContext &measuring, LineLayoutContext &context);

    // Prepares the fills of par's lines: the scale, the format at the first line's start
    // and the paragraph's tab stops. atScreen makes every item fit.
    void Begin(TPar &par, const MeasureScale &scale, bool atScreen, const TCharAttrs &format);
    const TCharAttrs &Format() const { return format_; }
    const MeasureScale &Scale() const { return scale_; }
    void Fill(TLine &line, FillRange &range, const char16_t *text);

private:
    struct PendingTab
    {
        int32_t Index = -1; // character index of the tab on the line
        int32_t Type = 0;
        int32_t StopX = 0;
    };
    struct BreakState
    {
        bool Valid = false;
        int32_t Count = 0;
        int32_t Pos = 0;
        int32_t X = 0;
        int32_t Ascent = 0, TextAscent = 0, Descent = 0;
        int32_t HyphenWidth = 0; // added to the line's end when it ends here
        bool HyphenPoint = false;
        bool FormatSaved = false; // the format then is in the state's saved format
        PendingTab Tab;
        size_t Footnotes = 0, Endnotes = 0; // references recorded on the line then
    };
    struct Item
    {
        char16_t Ch = 0; // plain-text unit
        int32_t Width = 0;
        int32_t Kern = 0; // added to the previous character's end
        int32_t Ascent = 0, TextAscent = 0, Descent = 0;
        int32_t Bytes = 2;
        bool AlwaysFits = false;
        bool IsRule = false;
        bool PushAsZero = false;
    };
    enum class Step
    {
        Next, // go on with the item at pos_
        Stop, // the line ends at pos_
    };

    void StartLine(TLine &line, const FillRange &range, const char16_t *text);
    void Walk();
    BreakState Snapshot() const;
    Step TextChar(char16_t ch);
    Step Code(uint8_t code, uint32_t value);
    Step SpecialChar(int32_t kind);
    Step BreakMark(char16_t ch);
    Step Tab();
    Step Object(ObjectHandle shape);
    void AttrCode(int n, int32_t value);
    Step AddChar(Item &item);
    bool Fits(const Item &item, int32_t hyphen) const;
    int32_t FitLimit() const;
    bool IsHyphenPoint() const;
    void Append(const Item &item, bool hyphenPoint);
    void RecordBreak(int32_t hyphenWidth);
    void RollBack(const BreakState &state, const TCharAttrs &savedFormat);
    Step EndAtBreak();
    // Next when candidates were found and the fill went back to the last break.
    Step TryHyphenate();
    bool FindCandidates(int32_t start, int32_t end);
    bool IsWordBreak(int32_t offset) const;
    int32_t PrecedingHyphenatedLines() const;
    TTabStop StopAfter(int32_t x) const;
    void AlignPendingTab();
    void NoteReference(ObjectHandle field);
    int32_t NoteNumberWidth();
    void ConsumeFieldEnds();
    void ConsumeTrailingCodes();
    void EndFill(FillRange &range);

    void SelectFonts();
    TSharedFont &FontAt(int32_t halfPoints);
    int32_t WidthOf(char16_t ch);
    int32_t HyphenWidth();
    int32_t ScreenPixels(int32_t pixels) const;
    Item TextItem(char16_t ch, int32_t width) const;
    Item MarkItem(char16_t ch, int32_t width) const;
    int32_t Offset() const { return line_->StartOffset + count_; }

    platform::DeviceContext &measuring_;
    LineLayoutContext &context_;
    MeasureScale scale_;
    bool atScreen_ = false;
    TPar *par_ = nullptr;
    TCharAttrs format_{};

    // Fonts of the current format: heights from the full font, widths from the width
    // font (smaller for raised and lowered text), lower case under small caps from the
    // small-caps font.
    bool fontPending_ = true;
    TSharedFont *heightFont_ = nullptr;
    TSharedFont *widthFont_ = nullptr;
    TSharedFont *smallCapsFont_ = nullptr;
    const TKerningPairs *kerning_ = nullptr;
    int32_t spacing_ = 0; // character spacing, measuring units
    int32_t ascent_ = 0;  // of text items, raised or lowered text included
    int32_t textAscent_ = 0;
    int32_t descent_ = 0;
    bool exactSpacing_ = false;

    // The line being filled.
    TLine *line_ = nullptr;
    const char16_t *text_ = nullptr;
    const TMemory *buffer_ = nullptr;
    int32_t pos_ = 0;
    int32_t end_ = 0;
    int32_t count_ = 0;
    int32_t available_ = 0; // twips
    int64_t fitLimit_ = 0;  // the largest x whose twips fit into available_
    char16_t previous_ = 0; // the text character before, for kerning
    bool overflowed_ = false;
    bool midWord_ = false;
    bool hasRule_ = false;
    PendingTab tab_;
    BreakState lineStart_;
    TCharAttrs lineStartFormat_{};
    BreakState break_;
    TCharAttrs breakFormat_{};

    // Hyphenation candidates of the word under the line's end.
    bool candidates_ = false;
    int32_t wordStart_ = 0;
    std::vector<int32_t> points_;
};
