/*
 * Fills paragraphs with lines taken from a pool that owns them, and remembers the character format
 * each line starts with. A reflow keeps the lines before a given one, sets the shared filler to
 * the text position and format found there, hands the old lines back to the pool, and then makes,
 * fills and finishes new ones until the text is used up. Positions at screen scale come from
 * refilling a scratch copy with that same filler, so measuring must not happen in the middle of a
 * reflow.
 */
#include "layout/lines/LineLayoutEngine.h"

#include "document/ParagraphOwner.h"
#include "document/PlainTextStack.h"
#include "document/TPar.h"
#include "document/fields/DropCapRecord.h"
#include "layout/TBox.h"
#include "layout/lines/LineLayoutContext.h"
#include "platform/ServiceSlotListing.h"

#include <algorithm>
#include <cstring>

namespace {

// Wide enough that no dropped letter overflows its line.
constexpr int32_t kDropCapLineWidth = 1 << 24;

ServiceSlot<LineLayoutEngine> slot = ServiceSlot<LineLayoutEngine>::Required("line layout");

} // namespace

ServiceSlot<LineLayoutEngine> &LineLayoutSlot()
{
    return slot;
}
QM_LIST_SLOT(LineLayoutSlot)

LineLayoutEngine &LineLayout()
{
    return slot.Get();
}

LineLayoutEngine::LineLayoutEngine(platform::DeviceContext &measuring, LineLayoutContext &context)
    : context_(context), filler_(measuring, context)
{
}

LineLayoutEngine::~LineLayoutEngine() = default;

// lines_ owns the line; callers and free_ hold plain pointers. A reused line is reset here and not
// on release, so a released one keeps its old contents until then.
TLine *LineLayoutEngine::AcquireLine()
{
    if (free_.empty()) {
        lines_.push_back(std::make_unique<TLine>());
        return lines_.back().get();
    }
    TLine *line = free_.back();
    free_.pop_back();
    line->Reset();
    return line;
}

// The box's slot is cleared first, so the box does not go on pointing at a line that another
// paragraph may get next. A line must be released just once, or the free list would hand it out
// twice.
void LineLayoutEngine::ReleaseLine(TLine *line)
{
    if (line->Box) {
        line->Box->ClearLineSlot(*line);
        line->Box = nullptr;
    }
    free_.push_back(line);
}

LineSpan LineLayoutEngine::SpanOf(const TLine &line) const
{
    return {line.StartByte, line.ByteLength, line.StartOffset, line.Length};
}

void LineLayoutEngine::StartLine(TLine &line, TPar &par, int32_t startByte, int32_t startOffset,
                                 int32_t formatIndex)
{
    line.Par = &par;
    line.StartByte = startByte;
    line.StartOffset = startOffset;
    line.FormatIndex = formatIndex;
    line.Flags = kLineIsNew;
    line.FlowKey = 0;
}

MeasureScale LineLayoutEngine::ScaleFor(const ParagraphOwner &owner, bool atScreen) const
{
    MeasureScale scale;
    scale.layout = context_.ScaleOf(owner);
    if (atScreen)
        scale.layout.atScreenScale = true;
    scale.dpi = owner.ScreenDpi();
    return scale;
}

// Equal formats share one index, and entries are not removed, so an index stays good. Adding may
// move formats_ in memory, so a reference from FormatAt must not be held across this call.
int32_t LineLayoutEngine::InternFormat(const TCharAttrs &format)
{
    FormatKey key;
    std::memcpy(key.data(), format.Attr, sizeof key);
    auto [at, added] = formatIndex_.try_emplace(key, int32_t(formats_.size()));
    if (added)
        formats_.push_back(format);
    return at->second;
}

void LineLayoutEngine::BeginReflow(TPar &par, int32_t &firstLine, FillRange &range, int32_t &offset)
{
    std::vector<TLine *> &lines = par.Lines();
    firstLine = std::clamp<int32_t>(firstLine, 0, int32_t(lines.size()));
    TCharAttrs format = DefaultCharAttrs();
    range = {};
    offset = 0;
    if (firstLine > 0) {
        // From the line's own start and format, or behind the last line kept.
        const bool exists = firstLine < int32_t(lines.size());
        // With five lines, firstLine 3 resumes at the start of lines[3], and firstLine 5 at the
        // end of lines[4], where no line records the format and the paragraph is asked for it.
        const TLine &from = *lines[size_t(exists ? firstLine : firstLine - 1)];
        range.Pos = exists ? from.StartByte : from.StartByte + from.ByteLength;
        offset = exists ? from.StartOffset : from.StartOffset + from.Length;
        if (exists)
            format = FormatAt(from.FormatIndex);
        else
            par.GetCharFormatAt(offset, format);
    }
    filler_.Begin(par, ScaleFor(*par.Owner(), false), false, format);
    for (size_t i = size_t(firstLine); i < lines.size(); ++i)
        ReleaseLine(lines[i]);
    lines.resize(size_t(firstLine));
    range.Remaining = par.Text().Size() - range.Pos;
}

TLine &LineLayoutEngine::NewLastLine(TPar &par, const FillRange &range, int32_t offset,
                                     int32_t width)
{
    TLine *line = AcquireLine();
    // The format index is taken from the filler's present format, so the line has to be made
    // before Fill moves on through the text.
    StartLine(*line, par, range.Pos, offset, CurrentFormatIndex());
    line->Index = int32_t(par.Lines().size());
    line->AvailableWidth = width;
    par.Lines().push_back(line);
    return *line;
}

TLine &LineLayoutEngine::FillNewLine(TPar &par, FillRange &range, int32_t &offset, int32_t width,
                                     const char16_t *text)
{
    TLine &line = NewLastLine(par, range, offset, width);
    line.Fill(range, text);
    offset += line.Length;
    return line;
}

void LineLayoutEngine::Reflow(TPar &par, int32_t firstLine, int32_t width)
{
    if (firstLine == 0)
        par.SetFlags(par.Flags() & ~kParFlowsAroundObjects);
    CachedParagraphScope cached(par);
    ScopedPlainText text(par);
    FillRange range;
    int32_t offset = 0;
    BeginReflow(par, firstLine, range, offset);
    std::vector<TLine *> &lines = par.Lines();
    int32_t dropCapEnd = 0;
    if (firstLine == 0 && (par.Flags() & kParHasDropCap) &&
        DropCapFieldOf(par, *par.Owner(), &dropCapEnd) != kNoHandle && dropCapEnd > 0) {
        // The letters alone: box filling puts them in a frame and flows the rest around it.
        FillRange letters{0, dropCapEnd};
        TLine &line = NewLastLine(par, letters, 0, kDropCapLineWidth);
        line.Flags |= kLineDropCap;
        line.Fill(letters, text.Text());
        line.Finish(text.Text());
        return;
    }
    while (range.Remaining > 0) {
        const int32_t before = range.Pos;
        FillNewLine(par, range, offset, width, text.Text());
        if (range.Pos == before)
            break; // only a damaged buffer gives nothing to consume
    }
    // Finishing waits until the whole text is filled; lines kept before firstLine are left as they
    // are.
    for (size_t i = size_t(firstLine); i < lines.size(); ++i)
        lines[i]->Finish(text.Text());
}

const std::vector<int32_t> &LineLayoutEngine::MeasureAtScreen(const TLine &line)
{
    TPar &par = *line.Par;
    CachedParagraphScope cached(par);
    ScopedPlainText text(par);
    // Working on a copy leaves the line itself as laid out. The range covers just the line's own
    // bytes, so the same characters are measured. The returned positions last until the next call.
    scratch_ = line;
    filler_.Begin(par, ScaleFor(*par.Owner(), true), true, FormatAt(line.FormatIndex));
    FillRange range{line.StartByte, line.ByteLength};
    scratch_.Fill(range, text.Text());
    scratch_.Finish(text.Text());
    return scratch_.Positions;
}
