#pragma once
// The program's page layout: layout's pagination and re-layout completed with the
// caret, scrolling and repaints of a document shown in its window.
#include "layout/DocumentPageLayout.h"
#include "layout/tables/TableColumns.h"

class DocumentLayoutPainting;

class ProgramPageLayout : public DocumentPageLayout
{
public:
    explicit ProgramPageLayout(DocumentLayoutPainting &painting) : painting_(painting) {}

    // DocumentLayout.
    int32_t PageTextLeft(const TDoc &doc, int32_t page) const override;
    int32_t DraftLeftAreaWidth() const override { return 0; }
    void LocatePosition(TDoc &doc, TTextPos &pos) override;
    void ApplyCaretState(TDoc &doc) override;
    void MoveCaretToLineStart(TDoc &doc, const TTextPos &pos) override;
    TPoint ComputeScrollToShow(const TDoc &doc, const TRect &rect, int32_t mode) const override;
    void Repaint(TDoc &doc) override;

    // PostEditLayout.
    void ClearTableCaches(TDoc &doc) override { ClearTableColumnCaches(doc); }
    void RestoreCaretInPage(TDoc &doc) override;
    void LocateCaret(TDoc &doc) override;
    void ScrollCaretIntoView(TDoc &doc, int32_t mode) override;
    void ScrollPointIntoView(TDoc &doc, const TTextPos &reference, int32_t x, int32_t y) override;
    // A range is repainted with the whole window: partial repaints are an optimisation.
    void Paint(TDoc &doc, const TTextRange &) override { Repaint(doc); }

private:
    DocumentLayoutPainting &painting_;
};
