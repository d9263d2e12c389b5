#pragma once
// What the document reads of its laid-out pages: how many, their sections, the
// paragraphs of their body boxes, where they sit in the view, and the format being laid
// out. Callers: the document's sections, zoom and scrolling, page settings and the page
// commands. Required; installed with the rest of the page layout.
#include "foundation/Geometry.h"
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <vector>

class TDoc;
class TSection;

class PageQueries
{
public:
    virtual ~PageQueries() = default;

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
};

ServiceSlot<PageQueries> &PageQueriesSlot();
PageQueries &GetPageQueries();
