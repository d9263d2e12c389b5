// Up at the top of a header or footer edited in place, and Down at its bottom, go on to
// the previous or next page's header or footer (the same page's other part is skipped),
// keeping the horizontal goal.
#include "docwindow/keys/CaretKeys.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "docwindow/TDocForm.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

namespace {

// The text the page offers a caret coming from above (its header first) or from below
// (its footer first).
ObjectHandle EntryText(const TPage &page, bool fromBelow)
{
    const ObjectHandle first = fromBelow ? page.FooterField : page.HeaderField;
    return first != kNoHandle ? first : (fromBelow ? page.HeaderField : page.FooterField);
}

bool AtEdge(const TLine &line, const TTextRange &range, bool up)
{
    const TPar &par = *line.Par;
    const std::vector<TLine *> &lines = par.Lines();
    if (up)
        return par.GetIndex() == range.Start.Par && !lines.empty() && lines.front() == &line;
    return par.GetIndex() == range.End.Par && !lines.empty() && lines.back() == &line;
}

} // namespace

bool CaretKeys::CrossHeaderFooter(bool up)
{
    TTextRange range;
    const TLine *line = doc_.EditedHeaderFooter != kNoHandle ? CaretLine() : nullptr;
    if (!line || !MakeEditedHeaderFooterRange(doc_, range) || !AtEdge(*line, range, up))
        return false;
    for (int32_t p = doc_.EditedPage + (up ? -1 : 1); p >= 0; p += up ? -1 : 1) {
        if (!up && !PageAt(doc_, p))
            Paginate(doc_, PageCount(doc_), p);
        const TPage *page = PageAt(doc_, p);
        if (!page)
            break;
        const ObjectHandle text = EntryText(*page, up);
        if (text == kNoHandle)
            continue;
        SetEditedHeaderFooter(doc_, text, p);
        if (!MakeEditedHeaderFooterRange(doc_, range))
            break;
        const TPar &target = *doc_.ParagraphAt(up ? range.End.Par : range.Start.Par);
        if (target.LineCount() == 0)
            break;
        TLine &entry = up ? *target.Lines().back() : *target.Lines().front();
        const int32_t offset = form_.OffsetForGoal(entry);
        Move({target.GetIndex(), offset, 0, up ? kLastLineHint : kFirstLineHint});
        break;
    }
    return true;
}
