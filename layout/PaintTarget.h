#pragma once
// Where and how painting goes. Callers: line and document painting. Optional: the null
// object is PaintTarget itself, a plain window view without marks.
#include "platform/ServiceSlot.h"

#include <cstdint>

namespace platform {
class Region;
}
class ParagraphOwner;
class TPar;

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
    bool FoundTextShowing = false;    // a found-text highlight of state 3 or 5 shows
    bool PicturePlaceholders = false; // pictures drawn as framed "Picture" boxes
};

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

ServiceSlot<PaintTarget> &PaintTargetSlot();
PaintTarget &GetPaintTarget();
