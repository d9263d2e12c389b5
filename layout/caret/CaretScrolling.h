#pragma once
// Scrolling a document's window so that its caret shows, and asking whether it does.
#include "foundation/Geometry.h"
#include "layout/ScrollToShow.h"
#include "layout/caret/CaretGeometry.h"

#include <cstdint>

class TDoc;
struct TTextPos;

// What the located caret contributes to a scroll: its rectangle around point, its
// height, its line's ascent and, at the start of a labelled line, the label's width.
CaretScrollFacts CaretScrollFactsOf(const TDoc &doc, const TTextPos &caret,
                                    const TCaretGeometry &geometry, TPoint point);

// Scrolls (TDoc::SetScrollPos) so the caret shows with the mode's context. Nothing while
// caret scrolling is locked; a spotlight that follows the caret is only asked to
// re-centre. keepContext is set while discrete scrolling follows an arrow key.
void ScrollCaretIntoView(TDoc &doc, const CaretScrollFacts &caret, int32_t mode, bool keepContext);

// The caret rectangle lies wholly inside the window.
bool IsCaretInView(const TDoc &doc, const TRect &caretRect);
