// The line operations of painting: TLine::Paint and the small queries painting and
// box painting share.
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "layout/lines/LinePainter.h"
#include "layout/lines/TLine.h"

void TLine::Paint(platform::DeviceContext &dc, int32_t x, int32_t passes, int32_t y)
{
    LinePainter(*this, dc, x, passes, y).Paint();
}

// The end is exclusive: a line at offset 10 with 5 characters gives 10 to 15, the start of the
// next line.
void TLine::GetTextRange(TTextRange &range) const
{
    const int32_t par = Par->GetIndex();
    range = {};
    range.Start.Par = range.End.Par = par;
    range.Start.Offset = StartOffset;
    range.End.Offset = StartOffset + Length;
}

bool TLine::FindSelectedRanges(const TCompoundFragment &fragment, int32_t &first,
                               int32_t &last) const
{
    TTextRange line;
    GetTextRange(line);
    // Touching is not sharing: for a line from 10 to 20, ranges 5 to 10 and 20 to 25 both fail.
    auto intersects = [&](const TTextRange &r) {
        return ComparePos(r.Start, line.End) < 0 && ComparePos(r.End, line.Start) > 0;
    };
    // The ranges are ordered: find the first that does not end before the line.
    int32_t lo = 0;
    int32_t hi = fragment.Count();
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const TTextRange &r = *fragment.GetRange(mid);
        if (ComparePos(r.End, line.Start) > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    first = lo;
    while (first < fragment.Count() && !intersects(*fragment.GetRange(first)) &&
           ComparePos(fragment.GetRange(first)->Start, line.End) < 0)
        ++first;
    // The range found may lie wholly behind the line, when the line falls in a gap between two
    // ranges.
    if (first >= fragment.Count() || !intersects(*fragment.GetRange(first)))
        return false;
    last = first;
    // Order makes the intersecting ranges neighbours, so the first miss ends the run.
    while (last + 1 < fragment.Count() && intersects(*fragment.GetRange(last + 1)))
        ++last;
    return true;
}

bool TLine::StartsParagraphText() const
{
    // A column or page break alone on its line is no text, even at offset 0.
    if (Length == 1 && (CharAt(0) == scColumnBreak || CharAt(0) == scPageBreak))
        return false;
    return StartOffset == 0 || Par->CharAt(StartOffset - 1) == scLineBreak;
}

bool TLine::ShowsListLabel() const
{
    const TPar *label = Par->LabelPar();
    // In flow only a line with kLineFirstOfRun may carry the label; the flag is not asked of lines
    // outside flow.
    const bool continuation = (Flags & kLineInFlow) && !(Flags & kLineFirstOfRun);
    return Par->HasListLabel() && label && label->Length() > 0 && StartsParagraphText() &&
           !continuation;
}
