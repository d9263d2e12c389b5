#pragma once
// What the line painting tests share: the layout fixture, an installed painting context
// with fixed colours and settable view options, and a white surface (the service
// bitmap) to paint lines on and sample.
#include "LayoutFixture.h"

#include "document/selection/TCompoundFragment.h"
#include "layout/lines/LinePaintContext.h"
#include "platform/PixelGeometry.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class DeviceContext;
}

constexpr uint32_t kPaintBlack = 0x000000;
constexpr uint32_t kPaintWhite = 0xFFFFFF;
constexpr uint32_t kPaintBlue = 0xFF0000; // the marks colour (0x00BBGGRR)

class FakePaintContext : public LinePaintContext
{
public:
    LinePaintView View(const ParagraphOwner &) const override { return view; }
    const platform::Region *UpdateRegion(const ParagraphOwner &) const override { return update; }
    void NotePaintedExtent(const ParagraphOwner &, int32_t top, int32_t bottom) override
    {
        extents.emplace_back(top, bottom);
    }
    bool IsDimmed(const TPar &) const override { return dimmed; }
    uint32_t PaletteColor(TColorSchemeSlot slot) const override;
    uint32_t AdjustToBackground(uint32_t color) const override { return color; }
    uint32_t AdjustToColor(uint32_t color, uint32_t) const override { return color; }
    const TCompoundFragment *HighlightRanges(const ParagraphOwner &, int32_t kind) const override
    {
        return ranges[size_t(kind)].get();
    }
    bool SkipsSelection(const TLine &) const override { return skipSelection; }
    void AddHighlightRect(const ParagraphOwner &, int32_t kind,
                          const platform::PixelRect &rect) override
    {
        highlights.push_back({kind, rect});
    }

    LineNumbering LineNumberingOf(const TLine &) const override { return numbering; }
    CollapseMarker CollapseMarkerOf(const TLine &) const override { return collapse; }
    bool ListLabelsSelected(const ParagraphOwner &) const override { return labelsSelected; }

    struct Highlight
    {
        int32_t kind;
        platform::PixelRect rect;
    };

    LinePaintView view;
    bool dimmed = false;
    bool skipSelection = false;
    bool labelsSelected = false;
    LineNumbering numbering;
    CollapseMarker collapse = CollapseMarker::None;
    const platform::Region *update = nullptr;
    std::vector<std::pair<int32_t, int32_t>> extents;
    std::array<std::unique_ptr<TCompoundFragment>, kHighlightKindCount> ranges;
    std::vector<Highlight> highlights;
};

// A document stand-in with a spell checker and fields of chosen types.
class PaintOwner : public FakeLayoutOwner
{
public:
    FieldKind KindOfField(ObjectHandle field) const override
    {
        return {TFieldKind(field >> 8), uint8_t(field & 0xFF)};
    }
    bool IsSymbolFont(ObjectHandle font) const override { return font == symbolFont; }
    int32_t SpellStateCounter() const override { return 1; }
    int32_t LoadedCheckerCount() const override { return 1; }

    ObjectHandle symbolFont = kNoHandle;
};

// The handle PaintOwner reads as a field of the kind and type.
inline uint32_t FieldHandle(TFieldKind kind, uint8_t type)
{
    return uint32_t(kind) << 8 | type;
}

class LinePaintTest : public LayoutTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Clears the surface to white and paints the line at (Left, Top).
    void PaintLine(TLine &line, int32_t passes = kPaintAllPasses);
    // The first line of a paragraph of text laid out 9000 twips wide.
    TLine &LineOf(TPar &par) { return *Layout(par, 9000)[0]; }
    // Device x of boundary n of the painted line.
    static int32_t XOf(TLine &line, int32_t n);
    // The line's baseline in device pixels for a plain line without space above.
    static int32_t BaselineOf(const TLine &line);

    uint32_t Pixel(int32_t x, int32_t y) const; // 0x00BBGGRR
    bool IsInk(int32_t x, int32_t y) const { return Pixel(x, y) != kPaintWhite; }
    // Rows (columns) in the box holding any pixel of the colour, or any ink when the
    // colour is not given.
    std::vector<int32_t> InkRows(const platform::PixelRect &box,
                                 std::function<bool(uint32_t)> match = {}) const;
    std::vector<int32_t> InkColumns(const platform::PixelRect &box,
                                    std::function<bool(uint32_t)> match = {}) const;
    // The painted pixels of the box, row by row.
    std::vector<uint32_t> Pixels(const platform::PixelRect &box) const;

    static platform::DeviceContext &Surface();
    static void ClearSurface();
    // A paragraph of paintOwner in 36 pt with the codes given before the text.
    TPar &BigPar(std::u16string_view text,
                 std::initializer_list<std::pair<uint8_t, uint32_t>> codes = {});

    static constexpr int32_t kLeft = 20;
    static constexpr int32_t kTop = 10;
    FakePaintContext paint;
    ScopedLinePaintContext installedPaint{paint};
    PaintOwner paintOwner;
};
