#pragma once
// What line painting asks of the document and the view beyond line layout, in four roles
// (the palette, the paint target, the highlights, the line's surroundings), and the one
// object the document answers all of them with. Each role is optional: its null object
// is the role class itself, whose defaults describe a plain window view without marks,
// selection or fields; the document window installs its own answers.
#include "layout/PaintPalette.h"
#include "layout/PaintTarget.h"
#include "layout/lines/HighlightCollector.h"
#include "layout/lines/LineSurroundings.h"

#include <cstdint>

// Line passes.
constexpr int32_t kPaintBackground = 1;
constexpr int32_t kPaintText = 2;
constexpr int32_t kPaintOverlay = 4;
constexpr int32_t kPaintAllPasses = 7;

class LinePaintContext : public PaintPalette,
                         public PaintTarget,
                         public HighlightCollector,
                         public LineSurroundings
{
};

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
