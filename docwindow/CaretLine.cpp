/*
 * Locates a position in the layout and returns the line it falls on.
 */
#include "docwindow/CaretLine.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "layout/LocatePosition.h"

const TLine *LaidOutLineAt(TDoc &doc, TTextPos &pos)
{
    DocSelection selection(doc);
    LocatePosition(doc, pos, false, &selection.Collapsed);
    const TPar &par = *doc.ParagraphAt(pos.Par);
    // A paragraph with no lines fails this for every index, so the read below stays in range.
    if (pos.Line < 0 || pos.Line >= par.LineCount())
        return nullptr;
    return par.Lines()[pos.Line];
}
