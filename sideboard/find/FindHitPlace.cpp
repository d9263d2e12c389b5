/*
 * Turns a hit's start into a short page or line label, working from the existing layout. The
 * position is located on a copy, and each step that lacks layout data yields an empty label.
 */
#include "sideboard/find/FindHitPlace.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/view/CaretAndView.h"
#include "layout/BoxQueries.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "platform/Unicode.h"

#include <string>

namespace {

// The line's number from 1 over the document: the lines of every earlier page, then its
// place on its own page.
int32_t DocumentLineNumber(TDoc &doc, const TLine &line)
{
    TPage &page = line.Box->RootPage();
    // On the page with Index 2, with 40 and 38 lines on the pages before and ordinal 4 on its own,
    // the line is 40 + 38 + 4 + 1 = 83.
    int32_t before = 0;
    for (int32_t i = 0; i < page.Index; ++i)
        if (const TPage *earlier = PageAt(doc, i))
            before += CountLines(earlier, kAllStories);
    return before + GetLineOrdinal(&page, &line) + 1;
}

} // namespace

WideString FindHitPlace(TDoc &doc, const TTextPos &start)
{
    const TPar *par = doc.ParagraphAt(start.Par);
    if (!par || !(par->Flags() & kParLaidOut))
        return {};
    TTextPos pos = start;
    GetCaretAndView().LocatePosition(doc, pos);
    if (doc.ViewMode() == vmPrintLayout)
        return platform::Utf8ToWide("Page " + std::to_string(pos.Page + 1));
    if (pos.Line < 0 || pos.Line >= par->LineCount())
        return {};
    const TLine *line = par->Lines()[size_t(pos.Line)];
    if (!line || !line->Box)
        return {};
    return platform::Utf8ToWide("Line " + std::to_string(DocumentLineNumber(doc, *line)));
}
