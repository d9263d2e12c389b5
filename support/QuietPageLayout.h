#pragma once
// The page layout installed for the document, with the caret, scrolling, hit tests and
// painting left empty, for tools, layout tests and benchmarks of documents without a
// window that draws. It installs itself as the document and post-edit layout for its
// lifetime.
#include "layout/DocumentPageLayout.h"
#include "layout/LocatePosition.h"
#include "layout/tables/TableColumns.h"

class QuietPageLayout : public DocumentPageLayout
{
public:
    QuietPageLayout() = default;
    QuietPageLayout(const QuietPageLayout &) = delete;
    QuietPageLayout &operator=(const QuietPageLayout &) = delete;

    int32_t PageTextLeft(const TDoc &, int32_t) const override { return 0; }
    int32_t DraftLeftAreaWidth() const override { return 0; }
    // Pages are laid out as far as the position needs, so page numbers hold.
    void LocatePosition(TDoc &doc, TTextPos &pos) override
    {
        ::LocatePosition(doc, pos, false, nullptr);
    }
    void ApplyCaretState(TDoc &) override {}
    void MoveCaretToLineStart(TDoc &, const TTextPos &) override {}
    TPoint ComputeScrollToShow(const TDoc &, const TRect &, int32_t) const override { return {}; }
    void Repaint(TDoc &) override {}
    void ClearTableCaches(TDoc &doc) override { ClearTableColumnCaches(doc); }
    void RestoreCaretInPage(TDoc &) override {}
    void LocateCaret(TDoc &) override {}
    void ScrollCaretIntoView(TDoc &, int32_t) override {}
    void ScrollPointIntoView(TDoc &, const TTextPos &, int32_t, int32_t) override {}
    void Paint(TDoc &, const TTextRange &) override {}

private:
    ScopedDocumentLayout installedLayout_{*this};
    ScopedService<PostEditLayout> installedPostEdit_{PostEditLayoutSlot(), *this};
};
