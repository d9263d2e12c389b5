/*
 * Turns a located caret into the figures a scroll decision needs, then applies that decision to
 * the document's window. CaretScrollFactsOf gathers the figures, and ScrollCaretIntoView hands
 * them with the current view to ScrollForCaret, setting the scroll position only when that call
 * returns true. IsCaretInView tests a rectangle against the same view and scrolls nothing.
 */
#include "layout/caret/CaretScrolling.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/undo/EditStateFlags.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"

namespace {

// The label's width in view pixels, 0 while it has no line yet.
int32_t LabelWidth(const TDoc &doc, const TLine &line)
{
    const TPar *label = line.Par->LabelPar();
    if (!line.ShowsListLabel() || !label || label->Lines().empty())
        return 0;
    return doc.ApplyZoom(label->Lines().front()->TextWidth());
}

bool SpotlightFollowsCaret(const TDoc &doc)
{
    return doc.IsSpotlightActive() && GetDocumentSettings().Options().SpotlightFollowsCaret;
}

} // namespace

CaretScrollFacts CaretScrollFactsOf(const TDoc &doc, const TTextPos &caret,
                                    const TCaretGeometry &geometry, TPoint point)
{
    CaretScrollFacts facts;
    facts.CaretRect = GetCaretRect(point, geometry.Size);
    facts.CaretHeight = geometry.Size.Height;
    const TPar *par = doc.ParagraphAt(caret.Par);
    // A caret without a valid line, such as Line -1 or one equal to the line count, still yields
    // its rectangle and height, which were filled in before this test.
    if (!par || caret.Line < 0 || caret.Line >= par->LineCount())
        return facts;
    const TLine &line = *par->Lines()[size_t(caret.Line)];
    const MeasureScale scale = LineLayout().ScaleFor(*par->Owner(), false);
    facts.LineAscent = doc.TwipsToPixelsY(scale.ToTwips(line.Ascent));
    if (caret.Offset == 0)
        facts.ListLabelWidth = LabelWidth(doc, line);
    return facts;
}

void ScrollCaretIntoView(TDoc &doc, const CaretScrollFacts &caret, int32_t mode, bool keepContext)
{
    // The lock is tested first, so it also holds back the request to re-centre the spotlight.
    if (doc.StateFlag(sfNoCaretScrolling))
        return;
    if (SpotlightFollowsCaret(doc)) {
        doc.RequestSpotlightRecentre();
        return;
    }
    ScrollView view = ScrollViewOf(doc);
    view.KeepContext = keepContext;
    TPoint origin;
    if (ScrollForCaret(view, caret, mode, origin))
        doc.SetScrollPos(origin);
}

bool IsCaretInView(const TDoc &doc, const TRect &caretRect)
{
    return ViewContains(ScrollViewOf(doc), caretRect);
}
