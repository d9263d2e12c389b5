#pragma once
// What the document object asks of layout and painting: lines, pages, the caret, the
// scroll position and repaints. Layout sits above the model, so it installs one instance
// at start-up; until then documents can be built and queried but not shown.
#include "document/TTextPos.h"
#include "foundation/Geometry.h"
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <vector>

class TDoc;
class TSection;

// Layout's own state of one document (its pages and their arrangement); the document
// owns it and frees it before its paragraphs.
class DocumentLayoutState
{
public:
    virtual ~DocumentLayoutState() = default;
};

class DocumentLayout
{
public:
    virtual ~DocumentLayout() = default;

    // Pages and lines.
    virtual void ResetLayout(TDoc &doc) = 0;
    virtual void ClearAllLineLayouts(TDoc &doc) = 0;
    virtual void ClearPages(TDoc &doc) = 0;
    virtual void ArrangePages(TDoc &doc) = 0;
    virtual void RelayoutAll(TDoc &doc) = 0;
    virtual void PaginateAll(TDoc &doc) = 0;
    virtual int32_t PageCount(const TDoc &doc) const = 0;
    // The section recorded in a laid-out page.
    virtual TSection *SectionOfPage(const TDoc &doc, int32_t page) const = 0;
    // Depth first over the page's boxes that hold lines, header and footer boxes left out:
    // the paragraph of each box's first line.
    virtual void BodyBoxParagraphs(const TDoc &doc, int32_t page,
                                   std::vector<int32_t> &pars) const = 0;
    // The page that best fills the window.
    virtual int32_t MainVisiblePage(const TDoc &doc) const = 0;
    // The pixel rectangle of a page in the view.
    virtual TRect PageRect(const TDoc &doc, int32_t page) const = 0;
    // Where the page's text area starts, in view pixels.
    virtual int32_t PageTextLeft(const TDoc &doc, int32_t page) const = 0;
    // Width of the area left of the text in the draft views, scaled to the UI font.
    virtual int32_t DraftLeftAreaWidth() const = 0;
    // Index in the document's character-format table of the format being laid out.
    virtual int32_t LayoutFormatIndex(const TDoc &doc) const = 0;

    // Caret and view.
    virtual void LocatePosition(TDoc &doc, TTextPos &pos) = 0;
    virtual void ApplyCaretState(TDoc &doc) = 0;
    virtual void MoveCaretToLineStart(TDoc &doc, const TTextPos &pos) = 0;
    // The scroll origin that shows rect (document pixels); nothing is scrolled.
    virtual TPoint ComputeScrollToShow(const TDoc &doc, const TRect &rect, int32_t mode) const = 0;
    virtual void Repaint(TDoc &doc) = 0;

    // Frees the pooled lines and boxes.
    virtual void ReleasePools() = 0;
};

// Required; documents without a window ask HasDocumentLayout() first.
ServiceSlot<DocumentLayout> &DocumentLayoutSlot();
DocumentLayout &GetDocumentLayout();
bool HasDocumentLayout();
