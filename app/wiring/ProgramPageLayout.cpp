/*
 * Answers layout questions and moves the caret and the view of a shown document, mostly by handing
 * over to the free functions of layout. A text position is located before it becomes the caret or
 * is turned into a point. Points and scroll positions are in pixels, margins and offsets arrive in
 * twips and are converted here. Steps that need the document's form are skipped when it has none.
 */
#include "app/wiring/ProgramPageLayout.h"

#include "app/core/DocumentFormOf.h"
#include "document/TSection.h"
#include "docwindow/DocumentLayoutPainting.h"
#include "layout/LocatePosition.h"
#include "layout/PageArrangement.h"
#include "layout/PageHeadersFooters.h"
#include "layout/ScrollToShow.h"
#include "layout/caret/CaretMoves.h"
#include "layout/caret/CaretScrolling.h"
#include "platform/Region.h"

int32_t ProgramPageLayout::PageTextLeft(const TDoc &doc, int32_t page) const
{
    const TRect rect = PageRect(doc, page);
    const TSection *section = SectionOfPage(doc, page);
    // A page without a section has no margins to add, so its text is taken to start at the page's
    // own left edge.
    if (section == nullptr)
        return rect.left;
    TDoc &mutableDoc = const_cast<TDoc &>(doc); // the margins read cached page widths
    const PageMargins margins = GetMarginsForPage(mutableDoc, section->PageSetup, page);
    return rect.left + doc.TwipsToPixelsX(margins.Left);
}

void ProgramPageLayout::LocatePosition(TDoc &doc, TTextPos &pos)
{
    ::LocatePosition(doc, pos, false, nullptr);
}

void ProgramPageLayout::ApplyCaretState(TDoc &doc)
{
    // The caret is shaped from the typing format, so that must be current first.
    TakeFormatsAtCaret(doc);
    doc.CheckPendingWord(true);
    if (TDocForm *form = DocumentFormOf(doc))
        form->RecreateCaret();
}

void ProgramPageLayout::MoveCaretToLineStart(TDoc &doc, const TTextPos &pos)
{
    // The caller's position is const and locating writes to its argument, so a copy is located and
    // only then becomes the caret, before the caret state is worked out from it.
    TTextPos located = pos;
    ::LocatePosition(doc, located, false, nullptr);
    doc.Caret = located;
    ApplyCaretState(doc);
}

TPoint ProgramPageLayout::ComputeScrollToShow(const TDoc &doc, const TRect &rect,
                                              int32_t mode) const
{
    // The leading :: is needed here: the member of the same name would otherwise hide the layout
    // function.
    return ::ComputeScrollToShow(ScrollViewOf(doc), rect, mode, false);
}

void ProgramPageLayout::Repaint(TDoc &doc)
{
    if (TDocForm *form = DocumentFormOf(doc))
        form->Invalidate(platform::Region(TRect{0, 0, form->width(), form->height()}));
}

void ProgramPageLayout::RestoreCaretInPage(TDoc &doc)
{
    ::RestoreCaretInPage(doc);
}

void ProgramPageLayout::LocateCaret(TDoc &doc)
{
    ::LocatePosition(doc, doc.Caret, false, nullptr);
}

void ProgramPageLayout::ScrollCaretIntoView(TDoc &doc, int32_t mode)
{
    const TCaretGeometry &geometry = painting_.CaretGeometryOf(doc);
    const TPoint point = ::ComputeCaretPoint(doc, doc.Caret, geometry);
    ::ScrollCaretIntoView(doc, CaretScrollFactsOf(doc, doc.Caret, geometry, point), mode, false);
}

void ProgramPageLayout::ScrollPointIntoView(TDoc &doc, const TTextPos &reference, int32_t x,
                                            int32_t y)
{
    TTextPos located = reference;
    ::LocatePosition(doc, located, false, nullptr);
    const TCaretGeometry &geometry = painting_.CaretGeometryOf(doc);
    const TPoint line = ::ComputeCaretPoint(doc, located, geometry);
    // The offsets x and y are in twips and count from the caret point of the reference position.
    const TPoint end{line.x + doc.TwipsToPixelsX(x), line.y + doc.TwipsToPixelsY(y)};
    // The square to show reaches 50 pixels left of and above the end point: an end of (300, 400)
    // gives 250, 350, 300, 400.
    const TRect square{end.x - 50, end.y - 50, end.x, end.y};
    doc.SetScrollPos(ComputeScrollToShow(doc, square, 0));
}
