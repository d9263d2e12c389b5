// A paragraph's reflow in flow mode: row by row from where the paragraph starts in its
// box, each row's lines fitted into the stretches between the obstacles it meets; a row
// with no room moves down past the obstacles in its way.
#include "document/PlainTextStack.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "layout/LayoutCharSets.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/shapes/ShapeFlow.h"

#include <algorithm>

// One attempt at a row. FlowReflow makes a new one for each top it tries, and FillFlowRow adds the
// lines that fit; those lines also stand in the paragraph's own list.
struct LineLayoutEngine::FlowRow
{
    TPar &Par;
    const std::vector<TRect> &Obstacles;
    int32_t Top = 0;
    int32_t Height = 0; // what a line there is expected to need
    int32_t Right = 0;  // the right limit
    int32_t Run = 0;
    // Stays true until the paragraph has a line, so a first row pushed down past an obstacle still
    // gets the first-line indent.
    bool ParagraphStart = false;
    std::vector<TLine *> Lines;
};

namespace {

constexpr uint32_t kSegmentFlags = kLineInFlow | kLineTopFixed;

bool IsEndOfText(char16_t ch)
{
    return (ch >= scParMark && ch <= scPageBreak) || ch == kSectionBreakChar || ch == kCellEndChar;
}

// A segment line must hold its text: no overflow and no word cut at its end.
bool HoldsItsText(const TLine &line, const char16_t *text, int32_t textLength, int32_t limitUnits)
{
    // Steps back over trailing spaces and end marks; n is then the last character that must fit,
    // or -1 when there is none.
    int32_t n = line.Length - 1;
    while (n >= 0 &&
           (IsEndOfText(text[line.StartOffset + n]) || IsLayoutSpace(text[line.StartOffset + n])))
        --n;
    if (n < 0)
        return line.Length > 0;
    // Compares the edge after character n, so spaces hanging past the limit do not count as
    // overflow.
    if (size_t(n) + 1 < line.Positions.size() && line.Positions[size_t(n) + 1] > limitUnits)
        return false;
    // A line that dropped spaces or a mark, reached the end of the text or stopped at a hyphen
    // point cuts no word. Otherwise the neighbours decide: "ab" before "cd" fails, "ab-" before
    // "cd" passes.
    const int32_t next = line.StartOffset + line.Length;
    if (n < line.Length - 1 || next >= textLength || (line.Flags & kLineEndsAtHyphenPoint))
        return true;
    const char16_t after = text[next];
    return IsBreakableWhiteSpace(after) || IsEndOfText(after) || text[next - 1] == u'-';
}

// Lines of one row share the largest heights.
void ShareRowHeights(const std::vector<TLine *> &row)
{
    TLine shared;
    for (const TLine *line : row) {
        // Each measure is taken on its own: heights 240 and 300 with ascents 200 and 180 give 300
        // and 200.
        shared.Height = std::max(shared.Height, line->Height);
        shared.Ascent = std::max(shared.Ascent, line->Ascent);
        shared.TextAscent = std::max(shared.TextAscent, line->TextAscent);
        shared.Descent = std::max(shared.Descent, line->Descent);
    }
    for (TLine *line : row) {
        line->Height = shared.Height;
        line->Ascent = shared.Ascent;
        line->TextAscent = shared.TextAscent;
        line->Descent = shared.Descent;
    }
}

bool CrossesObstacle(const std::vector<TRect> &obstacles, int32_t top, int32_t bottom)
{
    // An obstacle that only touches the top or bottom edge does not cross the row.
    return std::any_of(obstacles.begin(), obstacles.end(),
                       [&](const TRect &o) { return o.top < bottom && o.bottom > top; });
}

} // namespace

// Measures the next line without keeping it: the line is a local, the range a copy, and the filler
// is begun again with the format saved at the start, so the real fill sets out from the same
// state.
int32_t LineLayoutEngine::TrialHeight(TPar &par, const FillRange &range, int32_t offset,
                                      int32_t width, const char16_t *text)
{
    const TCharAttrs format = filler_.Format();
    FillRange trial = range;
    TLine line;
    StartLine(line, par, range.Pos, offset, CurrentFormatIndex());
    line.Index = int32_t(par.Lines().size());
    line.AvailableWidth = width;
    line.Fill(trial, text);
    line.Finish(text);
    filler_.Begin(par, ScaleFor(*par.Owner(), false), false, format);
    return line.Height;
}

// Fills the free segments from left to right and returns false when no line was kept, with range
// and offset then as they were on entry.
bool LineLayoutEngine::FillFlowRow(FlowRow &row, FillRange &range, int32_t &offset,
                                   const char16_t *text)
{
    const TParAttrs &attrs = row.Par.Attrs();
    const int32_t indent = attrs.LeftIndent + (row.ParagraphStart ? attrs.FirstIndent : 0);
    const int32_t textLength = row.Par.Length();
    const std::vector<FlowSegment> segments =
        FreeSegments(row.Obstacles, row.Top, row.Top + row.Height, indent, row.Right);
    // With the whole width free, the line is kept even if a word overflows, because moving further
    // down would offer no wider place.
    const bool open =
        segments.size() == 1 && segments[0].Left == indent && segments[0].Right == row.Right;
    for (const FlowSegment &segment : segments) {
        if (range.Remaining <= 0)
            break;
        const FillRange before = range;
        const int32_t beforeOffset = offset;
        const TCharAttrs format = filler_.Format();
        TLine &line = NewLastLine(row.Par, range, offset, segment.Right);
        line.FlowX = segment.Left;
        // The first-of-run flag goes to the first line kept, which may lie in a later segment when
        // earlier ones were too narrow.
        line.Flags |= kSegmentFlags | (row.Lines.empty() ? kLineFirstOfRun : 0) |
                      (row.ParagraphStart ? kLineFirstFlowRow : 0);
        line.Run = row.Run;
        line.Fill(range, text);
        offset += line.Length;
        line.Finish(text);
        if (!open &&
            !HoldsItsText(line, text, textLength, filler_.Scale().FromTwips(segment.Right))) {
            // Undoes the fill so that the next segment gets the same text: the line leaves the
            // paragraph's list before it is released, then range, offset and the filler's format
            // go back.
            row.Par.Lines().pop_back();
            ReleaseLine(&line);
            range = before;
            offset = beforeOffset;
            filler_.Begin(row.Par, ScaleFor(*row.Par.Owner(), false), false, format);
            continue;
        }
        line.Top = row.Top;
        row.Lines.push_back(&line);
    }
    return !row.Lines.empty();
}

// Works in two phases: rows as long as text remains and an obstacle lies below y, then ordinary
// lines at full width for the rest.
void LineLayoutEngine::FlowReflow(TPar &par, int32_t firstLine, int32_t width,
                                  const std::vector<TRect> &obstacles, int32_t top)
{
    CachedParagraphScope cached(par);
    ScopedPlainText text(par);
    FillRange range;
    int32_t offset = 0;
    BeginReflow(par, firstLine, range, offset);
    std::vector<TLine *> &lines = par.Lines();
    // The flag is cleared only when the whole paragraph is redone; after a later start, the lines
    // kept above may still flow around objects.
    if (firstLine == 0)
        par.SetFlags(par.Flags() & ~kParFlowsAroundObjects);
    bool flowed = false;
    int32_t y = top;
    int32_t run = lines.empty() ? 0 : lines.back()->Run + 1;
    int32_t height = 0; // of the last row: rows far from obstacles need no trial line
    while (range.Remaining > 0 && HasObstacleBelow(obstacles, y)) {
        // After a row 300 high, with y now 1000, obstacles are looked for between 1000 and 1600.
        // If none crosses that band, 300 serves as the expected height again; otherwise a trial
        // line measures it.
        if (height == 0 || CrossesObstacle(obstacles, y, y + 2 * height))
            height = TrialHeight(par, range, offset, width, text.Text());
        FlowRow row{par, obstacles, y, height, width, run, lines.empty(), {}};
        flowed = true;
        if (!FillFlowRow(row, range, offset, text.Text())) {
            // No text was consumed, so the same text is tried again at the lower top, under the
            // same run number.
            y = NextFlowTop(obstacles, y, height);
            continue;
        }
        ShareRowHeights(row.Lines);
        // All lines of the row now have equal heights, so the first one gives the real height,
        // which replaces the expected one.
        height = row.Lines.front()->Height;
        y += height;
        ++run;
    }
    const size_t plain = lines.size();
    while (range.Remaining > 0) {
        const int32_t before = range.Pos;
        FillNewLine(par, range, offset, width, text.Text());
        if (range.Pos == before)
            break; // only a damaged buffer gives nothing to consume
    }
    // The row lines were already finished in FillFlowRow, so this starts at the first plain line.
    for (size_t i = plain; i < lines.size(); ++i)
        lines[i]->Finish(text.Text());
    // The plain lines go on where the rows ended, below an obstacle the last rows skipped.
    if (flowed && plain < lines.size()) {
        lines[plain]->Top = y;
        lines[plain]->Flags |= kLineTopFixed;
    }
    if (flowed)
        par.SetFlags(par.Flags() | kParFlowsAroundObjects);
}
