#pragma once
// What line painting asks of the document and the view beyond line layout, in four roles
// (the palette, the paint target, the highlights, the line's surroundings), and the one
// object the document answers all of them with. Each role is optional: its null object
// is the role class itself, whose defaults describe a plain window view without marks,
// selection or fields; the document window installs its own answers.
#include "foundation/TColorScheme.h"
#include "platform/PixelGeometry.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

namespace platform {
class Region;
}
class ParagraphOwner;
class TCompoundFragment;
class TLine;
class TPar;

// Line passes.
constexpr int32_t kPaintBackground = 1;
constexpr int32_t kPaintText = 2;
constexpr int32_t kPaintOverlay = 4;
constexpr int32_t kPaintAllPasses = 7;

// Highlight kinds, collected as regions while lines are painted.
enum THighlightKind : int32_t
{
    hkSelection = 0,
    hkLocked = 1,
    hkOccurrences = 2,
    hkFindHits = 3,
};
constexpr int32_t kHighlightKindCount = 4;

// The view options painting follows.
struct LinePaintView
{
    bool FormattingMarks = false;
    bool SpacesAsDots = false;
    bool ParPropertyMarks = false;
    bool MarksColorInScheme = false; // the colour scheme names a marks colour
    bool StandardPalette = true;
    int32_t FieldShading = 1; // 0 never, 1 with formatting marks, 2 always
    bool PrintPreview = false;
    bool UnderlineMisspellings = false;
    bool FoundTextShowing = false; // a found-text highlight of state 3 or 5 shows
};

// The box geometry line painting needs, twips.
struct LineBoxFrame
{
    int32_t Width = 0;
    int32_t InnerLeft = 0;
    int32_t InnerRight = 0;
    int32_t Height = 0; // of a drop-cap frame
};

// The collapse marker beside a heading that can be collapsed.
enum class CollapseMarker : uint8_t
{
    None,
    Expanded, // shown while the mouse is over the paragraph
    Collapsed,
};

// Line numbers of a section: every line whose number is a multiple of the step shows
// it, ending distance twips left of the box.
struct LineNumbering
{
    int32_t Step = 0; // 0 none
    int32_t Distance = 360;
};

// The colours painting uses. Callers: line, box, page and document painting. The
// defaults read the colour manager's active palette.
class PaintPalette
{
public:
    virtual ~PaintPalette() = default;

    virtual uint32_t PaletteColor(TColorSchemeSlot slot) const;
    // A colour meant for white paper, readable on the page background.
    virtual uint32_t AdjustToBackground(uint32_t color) const;
    virtual uint32_t AdjustToColor(uint32_t color, uint32_t background) const;
};

// Where and how painting goes. Callers: line and document painting.
class PaintTarget
{
public:
    virtual ~PaintTarget() = default;

    // Painting outside a document window: fills go through brushes, no selection, marks
    // or spelling state, no update-region test.
    virtual bool IsPreviewOutput(const ParagraphOwner &) const { return false; }
    // The region being repainted; nullptr repaints everything.
    virtual const platform::Region *UpdateRegion(const ParagraphOwner &) const { return nullptr; }
    virtual LinePaintView View(const ParagraphOwner &) const { return {}; }
    // In the inactive header/footer layer, or outside the spotlight.
    virtual bool IsDimmed(const TPar &) const { return false; }
    // Pixel x of the document's left origin, where underline patterns start their period.
    virtual int32_t PatternOriginX(const ParagraphOwner &) const { return 0; }
};

// The highlight ranges line painting collects rectangles of, and where they go. Callers:
// line painting and its list labels.
class HighlightCollector
{
public:
    virtual ~HighlightCollector() = default;

    // The ranges of a highlight kind; nullptr when the kind shows nothing now.
    virtual const TCompoundFragment *HighlightRanges(const ParagraphOwner &, int32_t) const
    {
        return nullptr;
    }
    // Whether the selection (kind 0) leaves this line to others: selected list labels, a
    // selected single object, a selected cell, another header/footer.
    virtual bool SkipsSelection(const TLine &) const { return false; }
    // Whether the list labels themselves are selected (their rectangles join kind 0).
    virtual bool ListLabelsSelected(const ParagraphOwner &) const { return false; }
    virtual void AddHighlightRect(const ParagraphOwner &, int32_t, const platform::PixelRect &) {}
    // Lines painted in a background pass alone report their vertical extent.
    virtual void NotePaintedExtent(const ParagraphOwner &, int32_t, int32_t) {}
};

// What the document knows around a line being painted: its box, note numbers, spelling,
// the collapse marker, line numbers and field brackets. Callers: line painting, its
// marks, decorations and labels.
class LineSurroundings
{
public:
    virtual ~LineSurroundings() = default;

    virtual LineBoxFrame BoxFrame(const TLine &line) const;
    // The number text of the note referenced at offset; empty when none.
    virtual WideString NoteNumberText(const TPar &, int32_t) const { return {}; }
    // Checks the spelling of a stretch of par now (the marks it finds go to par).
    virtual void CheckSpelling(TPar &, int32_t, int32_t) {}
    // For the first text line of a paragraph, outside preview output and header/footer
    // editing.
    virtual CollapseMarker CollapseMarkerOf(const TLine &) const { return CollapseMarker::None; }
    virtual LineNumbering LineNumberingOf(const TLine &) const { return {}; }
    // Whether the field's brackets stay hidden with formatting marks on.
    virtual bool HidesFieldBrackets(const ParagraphOwner &, uint32_t) const { return false; }
};

class LinePaintContext : public PaintPalette,
                         public PaintTarget,
                         public HighlightCollector,
                         public LineSurroundings
{
};

ServiceSlot<PaintPalette> &PaintPaletteSlot();
PaintPalette &GetPaintPalette();
ServiceSlot<PaintTarget> &PaintTargetSlot();
PaintTarget &GetPaintTarget();
ServiceSlot<HighlightCollector> &HighlightCollectorSlot();
HighlightCollector &GetHighlightCollector();
ServiceSlot<LineSurroundings> &LineSurroundingsSlot();
LineSurroundings &GetLineSurroundings();

// Installs one context in the slot of every role for its own lifetime.
class ScopedLinePaintContext
{
public:
    explicit ScopedLinePaintContext(LinePaintContext &context);

private:
    ScopedService<PaintPalette> palette_;
    ScopedService<PaintTarget> target_;
    ScopedService<HighlightCollector> highlights_;
    ScopedService<LineSurroundings> surroundings_;
};
