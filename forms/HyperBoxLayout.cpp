/*
 * Wraps marked-up text into lines, finds its links and maps a point back to a link. Layout runs
 * BuildLines, which has MeasureLine fill one line at a time, and then BuildLinks; LinkAt reads
 * what they left. A line keeps one width per code unit, zero for codes that draw nothing, so an
 * index into Widths plus StartIndex is a position in Text. Text, font, sizes and colours must be
 * set before Layout, and a change to them shows in the lines only after another one.
 */
#include "forms/HyperBoxLayout.h"

#include "forms/HyperBoxMarkup.h"
#include "foundation/InterfaceScale.h"

#include <QFontMetrics>

#include <algorithm>
#include <iterator>

using namespace hyper;

namespace {

// Where a line may be cut back to: after its last space.
struct BreakPoint
{
    // Code units to keep when cutting back; 0 means that the line has no space yet.
    size_t count = 0;
    THyperMarkupState state;
    int32_t width = 0;
};

// Rounds down where plain division rounds towards zero: FloorDiv(-1, 16) is -1, while -1 / 16 is
// 0. LinkAt needs this so that a point just above the first line does not count as being on it.
int32_t FloorDiv(int32_t a, int32_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

THyperBoxSizes ScaledHyperBoxSizes()
{
    THyperBoxSizes sizes;
    for (int32_t *size : {&sizes.LM, &sizes.B, &sizes.BG, &sizes.C, &sizes.CG, &sizes.I1, &sizes.U,
                          &sizes.W, &sizes.S})
        ScaleByUIPercent(*size);
    return sizes;
}

// Reads from (included) to to (excluded). The default is for an empty group only; digits that do
// not parse give 0, as toInt does.
int32_t HyperNumber(const QString &text, int32_t from, int32_t to, int32_t empty)
{
    if (to <= from)
        return empty;
    return QStringView(text).mid(from, to - from).toInt();
}

// TopMargin can read Sizes because Sizes is declared before it. It is a copy, so changing Sizes
// later does not move the margin.
THyperBoxLayout::THyperBoxLayout() : Sizes(ScaledHyperBoxSizes()), TopMargin(Sizes.BG) {}

int32_t THyperBoxLayout::GetLineHeight()
{
    // Zero stands for not set, so SetLineHeight(0) brings the text height back.
    if (lineHeight_ == 0)
        lineHeight_ = TextHeight();
    return lineHeight_;
}

int32_t THyperBoxLayout::TextHeight()
{
    // At least 1, because 0 means not yet measured and LinkAt divides by the line height.
    if (textHeight_ == 0)
        textHeight_ = std::max(1, QFontMetrics(Font).height());
    return textHeight_;
}

int32_t THyperBoxLayout::CharAdvance(QChar c, bool bold) const
{
    SyncFontCache();
    return AdvanceOf(c, bold);
}

// Has to run before AdvanceOf, which trusts the cache. CharAdvance calls it each time, BuildLines
// once for the whole text.
void THyperBoxLayout::SyncFontCache() const
{
    if (measuredFont_ && *measuredFont_ == Font)
        return;
    measuredFont_ = Font;
    for (std::optional<QFontMetrics> &metrics : metrics_)
        metrics.reset();
    // An advance may be 0, so -1 marks a missing one. The arrays start as zeros, which would pass
    // for measured advances; the empty measuredFont_ makes the first call come through here.
    for (auto &advances : advances_)
        advances.fill(-1);
}

int32_t THyperBoxLayout::AdvanceOf(QChar c, bool bold) const
{
    // A no-break space is as wide as a space and shares its cache slot, but MeasureLine records no
    // break point for it.
    const char16_t unit = c.unicode() == kNoBreakSpace ? kSpace : c.unicode();
    // Code units from kCachedAdvances up have no slot and are measured at every call.
    int32_t *cached = unit < kCachedAdvances ? &advances_[bold ? 1 : 0][unit] : nullptr;
    if (cached && *cached >= 0)
        return *cached;
    std::optional<QFontMetrics> &metrics = metrics_[bold ? 1 : 0];
    if (!metrics) {
        QFont font = Font;
        font.setBold(bold);
        metrics.emplace(font);
    }
    const int32_t advance = metrics->horizontalAdvance(QChar(unit));
    if (cached)
        *cached = advance;
    return advance;
}

int32_t THyperBoxLayout::IndentOf(const THyperMarkupState &state) const
{
    return state.Indent1 ? Sizes.I1 : state.Indent2 ? Sizes.I2 : 0;
}

int32_t THyperBoxLayout::LineShift(const THyperBoxLine &line) const
{
    int32_t shift = 0;
    if (line.Start.Indent1)
        shift += Sizes.I1;
    if (line.Start.Indent2)
        shift += Sizes.I2;
    // With a LayoutWidth of 200 and a line width of 120, centring adds 40 and right alignment 80.
    if (line.Start.Centred)
        shift += (LayoutWidth - line.Width) / 2;
    if (line.Start.RightAligned)
        shift += LayoutWidth - line.Width;
    return shift;
}

// Fills one line from its StartIndex and leaves in state what the next line starts with. It ends
// at a line break, a rule, an item that does not fit or the end of the text. While text remains it
// takes at least one code unit, which BuildLines relies on to move forward.
void THyperBoxLayout::MeasureLine(THyperBoxLine &line, THyperMarkupState &state,
                                  int32_t available) const
{
    line.Start = state;
    line.Width = IndentOf(state);
    BreakPoint breakPoint;
    bool visible = false;
    const int32_t n = int32_t(Text.size());
    int32_t p = line.StartIndex;
    // The only place that moves p, so Widths holds exactly one entry for each code unit passed.
    auto take = [&](int32_t advance) {
        line.Widths.push_back(advance);
        line.Width += advance;
        ++p;
    };
    // Takes the group's code units up to and including its closing code; returns the
    // closing code's position (the text's end when it is missing).
    auto takeGroup = [&](char16_t close) {
        while (p < n) {
            const bool closing = Text[p].unicode() == close;
            take(0);
            if (closing)
                return p - 1;
        }
        return n;
    };
    // With the opening code at 10, the digits 255 and the closing code at 14, it reads positions
    // 11 to 13. An empty group gives the default.
    auto groupNumber = [&](char16_t code, uint32_t empty) {
        const int32_t open = p;
        take(0);
        const int32_t close = takeGroup(code);
        return uint32_t(HyperNumber(Text, open + 1, close, int32_t(empty)));
    };
    auto flipSwitch = [&](bool THyperMarkupState::*flag) {
        take(0);
        state.*flag = !(state.*flag);
        // Before anything visible, a switch still applies to this line, so its start state and
        // indent are corrected; only zero widths have been added by then, so resetting the width
        // loses nothing. Later on the line it takes effect from the next line.
        if (!visible) {
            line.Start.*flag = state.*flag;
            line.Width = IndentOf(line.Start);
        }
    };
    while (p < n) {
        const char16_t c = Text[p].unicode();
        switch (c) {
        case kLink:
        case kPassive:
            take(0);
            visible = true;
            break;
        // The link's numbers take no room but are still counted, which keeps widths and text
        // positions in step.
        case kNumbers:
            take(0);
            takeGroup(kNumbersEnd);
            break;
        case kHidden:
            take(0);
            takeGroup(kHidden);
            break;
        // Boxes are taken without a test against the available width; only a later item can end
        // the line because of them.
        case kMinusBox:
        case kPlusBox:
        case kEmptyCell:
            take(Sizes.BG + Sizes.B);
            visible = true;
            break;
        case kUnchecked:
        case kChecked:
            take(Sizes.CG + Sizes.C);
            visible = true;
            break;
        case kBold:
            take(0);
            state.Bold = !state.Bold;
            break;
        case kLineBreak:
            take(0);
            return;
        case kTextColor:
            state.TextColor = groupNumber(kTextColor, TextColor);
            break;
        // Switching grey off returns to the default text colour, not to one set earlier by a
        // colour group.
        case kGreyText:
            take(0);
            state.TextColor = state.TextColor == GreyColor ? TextColor : GreyColor;
            break;
        case kBackColor:
            state.BackColor = groupNumber(kBackColor, BackgroundColor);
            if (!visible)
                line.Start.BackColor = state.BackColor;
            break;
        // A rule gets a line of its own. After other code units it is left untaken, and the next
        // call finds it first and takes it alone.
        case kRule:
            if (line.Widths.empty())
                take(0);
            return;
        case kIndent1:
            flipSwitch(&THyperMarkupState::Indent1);
            break;
        case kIndent2:
            flipSwitch(&THyperMarkupState::Indent2);
            break;
        case kCentre:
            flipSwitch(&THyperMarkupState::Centred);
            break;
        case kRightAlign:
            flipSwitch(&THyperMarkupState::RightAligned);
            break;
        // A space may run past the available width without ending the line. The break point is set
        // after it, so the space stays on this line and the next word starts the new one.
        case kSpace:
            take(AdvanceOf(QChar(kSpace), state.Bold));
            visible = true;
            breakPoint = {line.Widths.size(), state, line.Width};
            break;
        default: {
            // The cell's whole width goes to the opening code; the number and the closing code get
            // 0.
            const bool object = c == kGlyph || c == kSwatch;
            const int32_t advance = object ? Sizes.W : AdvanceOf(QChar(c), state.Bold);
            // With 100 available, the last space ending at 60 and the line now at 95, a letter 8
            // wide would reach 103. The line is cut back to 60 and the word is measured again on
            // the next line, with the state restored to match.
            if (line.Width + advance > available) {
                if (breakPoint.count > 0) {
                    line.Widths.resize(breakPoint.count);
                    line.Width = breakPoint.width;
                    state = breakPoint.state;
                    return;
                }
                // Without a space the line breaks before this item. If nothing visible precedes
                // it, it is taken even when too wide, or the next line would start at the same
                // place for ever.
                if (visible)
                    return;
            }
            take(advance);
            visible = true;
            if (object)
                takeGroup(c);
            if (line.Width > available)
                return;
        }
        }
    }
}

// One state runs through all lines, so a colour or indent stays on across breaks until the text
// switches it. Empty text gives no lines.
void THyperBoxLayout::BuildLines(int32_t wrapWidth)
{
    Lines.clear();
    SyncFontCache();
    THyperMarkupState state;
    state.TextColor = TextColor;
    state.BackColor = BackgroundColor;
    const int32_t n = int32_t(Text.size());
    std::vector<int32_t> scratch;
    for (int32_t p = 0; p < n;) {
        // Measured into a reused buffer, then kept at its exact size: one allocation a line.
        THyperBoxLine line;
        line.StartIndex = p;
        line.Widths = std::move(scratch);
        line.Widths.clear();
        MeasureLine(line, state, wrapWidth);
        scratch = std::move(line.Widths);
        line.Widths.assign(scratch.begin(), scratch.end());
        line.Count = int32_t(line.Widths.size());
        p += line.Count;
        Lines.push_back(std::move(line));
    }
    // LineShift centres and aligns within this width, so it must be the one the lines were last
    // wrapped to.
    LayoutWidth = wrapWidth;
}

// Link and passive codes are paired in turn: one opens, the next of either kind closes. A link
// that is never closed is not listed. After the opening code come the numbers, an optional hint
// between two hidden codes, then the text.
void THyperBoxLayout::BuildLinks()
{
    Links.clear();
    const int32_t n = int32_t(Text.size());
    bool opening = true;
    THyperBoxHLink link;
    auto scanTo = [&](int32_t q, auto stop) {
        while (q < n && !stop(Text[q].unicode()))
            ++q;
        return q;
    };
    for (int32_t p = 0; p < n; ++p) {
        const char16_t c = Text[p].unicode();
        if (c != kLink && c != kPassive)
            continue;
        if (opening) {
            link = {};
            link.Passive = c == kPassive;
            link.StartIndex = p;
            const int32_t digits = p + 2; // past the numbers' opening code
            // For 12:7 starting at position 2, the first scan stops at the separator at 4 and
            // gives Number 12; the second stops at 6 and gives Second 7.
            int32_t q = scanTo(
                digits, [](char16_t u) { return u == kNumberSeparator || u == kNumbersEnd; });
            link.Number = HyperNumber(Text, digits, q, 0);
            if (q < n && Text[q].unicode() == kNumberSeparator) {
                const int32_t second = q + 1;
                q = scanTo(second, [](char16_t u) { return u == kNumbersEnd; });
                link.Second = HyperNumber(Text, second, q, 0);
            }
            if (q + 1 < n && Text[q + 1].unicode() == kHidden) {
                const int32_t hint = q + 2;
                q = scanTo(hint, [](char16_t u) { return u == kHidden; });
                link.Hint = Text.mid(hint, q - hint);
            }
            p = q + 1; // the code unit after the numbers (or the hint) is passed over
        } else {
            link.EndIndex = p;
            Links.push_back(link);
        }
        opening = !opening;
    }
}

// Wraps at the full width first and again only if the lines do not fit. With a width of 200,
// margins of 8 and a bar of 16, that is 184 and then 168.
bool THyperBoxLayout::Layout(int32_t width, int32_t barThickness)
{
    const int32_t wrap = width - 2 * Sizes.LM;
    BuildLines(wrap);
    bool needBar = false;
    const int32_t lines = int32_t(Lines.size());
    // With kAllLines no bar is needed and the first line is left as it is, since it may be the
    // owner's own value.
    if (VisibleLines >= lines) {
        if (VisibleLines != kAllLines)
            *TopLineRef = 0;
    } else {
        BuildLines(wrap - barThickness);
        *TopLineRef = std::clamp(*TopLineRef, 0, std::max(0, int32_t(Lines.size()) - VisibleLines));
        needBar = true;
    }
    // Taken after the final wrapping, so it describes the lines that are kept.
    MaxLineWidth = 0;
    for (const THyperBoxLine &line : Lines)
        MaxLineWidth = std::max(MaxLineWidth, line.Width);
    BuildLinks();
    LaidOut = true;
    return needBar;
}

int32_t THyperBoxLayout::LinkAtIndex(int32_t position) const
{
    // BuildLinks makes the links in text order without overlap, so the only candidate is
    // the last one starting at or before position.
    const auto after = std::upper_bound(
        Links.begin(), Links.end(), position,
        [](int32_t pos, const THyperBoxHLink &link) { return pos < link.StartIndex; });
    if (after == Links.begin())
        return -1;
    const auto link = std::prev(after);
    // The opening code belongs to the link and the closing code does not. Passive spans are in
    // Links too, so a caller that wants real links must look at Passive.
    return position < link->EndIndex ? int32_t(link - Links.begin()) : -1;
}

int32_t THyperBoxLayout::LinkAt(int32_t x, int32_t y)
{
    if (!LaidOut)
        return -1;
    // With a top margin of 4, lines of 16 and a first line of 5, y = 40 gives 36 / 16 = 2 and so
    // row 7. The sums are 64-bit because adding a first line to kAllLines would overflow 32 bits.
    const int64_t row = int64_t(FloorDiv(y - TopMargin, GetLineHeight())) + TopLine();
    const int64_t end = std::min<int64_t>(int64_t(TopLine()) + VisibleLines, int64_t(Lines.size()));
    if (row < 0 || row >= end)
        return -1;
    const THyperBoxLine &line = Lines[size_t(row)];
    int32_t left = Sizes.LM + LineShift(line);
    const int32_t at = x - HorzOffset;
    // Code units of width 0 can never contain the point, so a hit is always on something that
    // takes up room.
    for (size_t i = 0; i < line.Widths.size(); ++i) {
        const int32_t right = left + line.Widths[i];
        if (at >= left && at < right)
            return LinkAtIndex(line.StartIndex + int32_t(i));
        left = right;
    }
    return -1;
}
