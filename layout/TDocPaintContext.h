#pragma once
// The document object's answers to line painting: preview output, the view options it
// keeps, the dimmed header/footer layer and its selection as the hkSelection highlight.
#include "layout/lines/LinePaintContext.h"

class TDocPaintContext : public LinePaintContext
{
public:
    bool IsPreviewOutput(const ParagraphOwner &owner) const override;
    LinePaintView View(const ParagraphOwner &owner) const override;
    bool IsDimmed(const TPar &par) const override;
    WideString NoteNumberText(const TPar &par, int32_t offset) const override;
    const TCompoundFragment *HighlightRanges(const ParagraphOwner &owner,
                                             int32_t kind) const override;
    // Beside a main-text heading that can be collapsed: while it is collapsed or under
    // the mouse, and not while a header or footer is edited.
    CollapseMarker CollapseMarkerOf(const TLine &line) const override;
    // The numbering of the line's section in print layout; none elsewhere.
    LineNumbering LineNumberingOf(const TLine &line) const override;
};
