/*
 * Fills one line at a time from a paragraph's buffer of text units and inline codes, producing x
 * positions, heights and the range left for the next line. Begin sets up a paragraph, then Fill
 * runs StartLine, Walk and EndFill. Walk turns each unit or code into an Item, and AddChar decides
 * whether it is appended, ends the line or sends the fill back to the last break. The line's
 * Positions hold one entry more than count_, so the last entry is where the next item starts. The
 * character format carries over from one Fill to the next.
 */
#include "layout/lines/LineFiller.h"

#include "document/ParagraphOwner.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/LayoutCharSets.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/MarkGlyphs.h"
#include "platform/MulDiv.h"

#include <QChar>

#include <algorithm>

namespace {

// The line-break symbol painting draws, and the least width of the other break marks,
// in screen pixels at 100 %.
constexpr int32_t kLineBreakSymbolPixels = 12;
constexpr int32_t kMinBreakMarkPixels = 150;
constexpr int32_t kPrintLayoutView = 0;
constexpr int32_t kRaisedOrLoweredPercent = 65;

} // namespace

// Vertical positions 1 and 2 are measured at 65 percent, so a size of 20 half-points gives 13;
// other values keep the full size.
int32_t WidthFontHalfPoints(const TCharAttrs &format)
{
    const int32_t vertical = format[caVerticalPos];
    const bool raisedOrLowered = vertical == 1 || vertical == 2;
    return raisedOrLowered ? platform::MulDiv(format[caSize], kRaisedOrLoweredPercent, 100)
                           : format[caSize];
}

LineFiller::LineFiller(platform::DeviceContext &measuring, LineLayoutContext &context)
    : measuring_(measuring), context_(context)
{
}

// Must run before the first Fill of a paragraph: it fills the tab manager's working table, which
// StopAfter reads, and marks the fonts stale so that they are selected for the new format and
// scale.
void LineFiller::Begin(TPar &par, const MeasureScale &scale, bool atScreen,
                       const TCharAttrs &format)
{
    par_ = &par;
    scale_ = scale;
    atScreen_ = atScreen;
    format_ = format;
    fontPending_ = true;
    const TParAttrs &attrs = par.Attrs();
    // With exact spacing SelectFonts ignores the raise, so raised or lowered text doesn't change
    // the line's height.
    exactSpacing_ = attrs.LineMultiple != 1 && attrs.LineSpacing < 0;
    TabManager().BuildParagraphTabs(attrs.TabTable, attrs.RightIndent,
                                    context_.DefaultTabWidth(*par.Owner()));
}

// Moves range past what the line took, so calling again with the same range fills the next line.
void LineFiller::Fill(TLine &line, FillRange &range, const char16_t *text)
{
    StartLine(line, range, text);
    Walk();
    EndFill(range);
}

void LineFiller::StartLine(TLine &line, const FillRange &range, const char16_t *text)
{
    line_ = &line;
    line.FootnoteReferences.clear();
    line.EndnoteReferences.clear();
    text_ = text;
    buffer_ = &par_->Text();
    pos_ = range.Pos;
    end_ = range.Pos + range.Remaining;
    count_ = 0;
    available_ = line.AvailableWidth;
    fitLimit_ = FitLimit();
    previous_ = 0;
    overflowed_ = midWord_ = hasRule_ = candidates_ = false;
    tab_ = {};
    line.Positions.clear();
    int32_t startX = line.GetStartX();
    // The start is in sixteenths of a pixel at 100 %: at zoom 100 a start of 160 becomes 10.
    if (scale_.layout.atScreenScale)
        startX = platform::MulDiv(startX, scale_.layout.zoomInEffect, 1600);
    line.Positions.push_back(startX);
    line.Ascent = line.TextAscent = line.Descent = 0;
    if (format_[caHighlight] != kAutoColor)
        line.Flags |= kLineHasHighlight;
    break_ = {};
    // Taken after the start position is pushed and the heights are cleared, because Snapshot reads
    // them. RollBack restores a format only when FormatSaved is set, so the flag goes with the
    // copy in lineStartFormat_.
    lineStart_ = Snapshot();
    lineStart_.FormatSaved = true;
    lineStartFormat_ = format_;
}

// Goes on until a step returns Stop or the range is used up. The steps move pos_ themselves, and
// may move it back when a word is to be hyphenated.
void LineFiller::Walk()
{
    const uint8_t *data = buffer_->Data();
    while (pos_ < end_) {
        Step step;
        uint16_t unit = UnitAt(data, pos_);
        // A lead unit with less than a whole code left before end_ can't be decoded; moving to
        // end_ leaves no remainder for another line to trip over.
        if (unit != kInlineCodeLead)
            step = TextChar(unit);
        else if (pos_ + kInlineCodeSize <= end_)
            step = Code(CodeAt(*buffer_, pos_), CodeValueAt(*buffer_, pos_));
        else
            step = Step::Stop, pos_ = end_; // a damaged tail
        if (step == Step::Stop)
            return;
    }
}

LineFiller::Step LineFiller::TextChar(char16_t ch)
{
    if (fontPending_)
        SelectFonts();
    char16_t measured = ch;
    TSharedFont *font = widthFont_;
    // Capitals are measured as the upper-case glyph. Under small caps a lower-case letter takes
    // the small-caps font while a letter already in upper case keeps the width font; all caps wins
    // when both are set.
    if (format_[caAllCaps] || format_[caSmallCaps]) {
        if (!format_[caAllCaps] && QChar(ch).isLower())
            font = smallCapsFont_;
        measured = QChar(ch).toUpper().unicode();
    }
    Item item = TextItem(ch, font->GetCharWidth(measured) + spacing_);
    // A line's first character has nothing on the line to be kerned against, hence the test of
    // count_.
    if (kerning_ && previous_ && count_ > 0)
        item.Kern = kerning_->GetKerning(previous_, measured);
    Step step = AddChar(item);
    previous_ = measured;
    return step;
}

LineFiller::Step LineFiller::Code(uint8_t code, uint32_t value)
{
    // Attribute codes return before previous_ is cleared, so kerning continues across a format
    // change; other codes interrupt it.
    if (IsAttrCode(code)) {
        AttrCode(code, static_cast<int32_t>(value));
        pos_ += kInlineCodeSize;
        return Step::Next;
    }
    previous_ = 0;
    switch (code) {
    case icSpecialChar:
        return SpecialChar(value & 0xFF);
    case icSectionBreak:
        line_->Flags |= kLineHasSectionBreak;
        return BreakMark(kSectionBreakChar);
    case icCellEnd:
    case icRowEnd: {
        // The text after a centre, right or decimal tab ends at the mark, so it is moved into
        // place before the mark gets its position.
        AlignPendingTab();
        Item item = MarkItem(CodePlaceholder(code, value), WidthOf(kCurrencySign));
        return AddChar(item);
    }
    case icObject:
        return Object(value);
    case icFieldEnd:
        NoteReference(value);
        break;
    default:
        break;
    }
    pos_ += kInlineCodeSize;
    return Step::Next;
}

void LineFiller::AttrCode(int n, int32_t value)
{
    // Saves the format lazily: the first attribute code after a break keeps a copy of the format
    // as it was at the break. Later codes find FormatSaved set and leave that copy alone, so a
    // rollback gets the right format however many codes followed.
    if (break_.Valid && !break_.FormatSaved) {
        breakFormat_ = format_;
        break_.FormatSaved = true;
    }
    format_[n] = value;
    if (n == caHighlight) {
        if (value != kAutoColor)
            line_->Flags |= kLineHasHighlight;
    } else if (n != caCharStyle && n != caLanguage && n != caColor) {
        fontPending_ = true;
    }
}

LineFiller::Step LineFiller::SpecialChar(int32_t kind)
{
    Item item;
    switch (kind) {
    case scParMark:
        AlignPendingTab();
        item = MarkItem(char16_t(scParMark), WidthOf(kPilcrow));
        return AddChar(item);
    case scColumnBreak:
    case scLineBreak:
    case scPageBreak:
        return BreakMark(char16_t(kind));
    case scTab:
        return Tab();
    case scNonBreakingSpace:
        item = TextItem(char16_t(scNonBreakingSpace), WidthOf(u' '));
        break;
    case scNonBreakingHyphen:
        item = TextItem(char16_t(scNonBreakingHyphen), HyphenWidth());
        break;
    case scOptionalHyphen:
        item = TextItem(char16_t(scOptionalHyphen), HyphenWidth());
        // The hyphen's width counts in the fit test but takes no room on the line. Append records
        // it with the break, and EndFill adds it only if the line ends there.
        item.PushAsZero = true;
        break;
    case scNoteNumber:
        item = TextItem(char16_t(scNoteNumber), NoteNumberWidth());
        break;
    default:
        item = TextItem(char16_t(kind), 0);
        break;
    }
    item.Bytes = kInlineCodeSize;
    return AddChar(item);
}

// Section, column, line and page breaks end the line after their mark; a page break
// just before the paragraph mark keeps the mark on its line in print layout unless the
// paragraph ends its story. A pending tab aligns the text before the mark: the mark of
// a page break fills the rest of the line.
LineFiller::Step LineFiller::BreakMark(char16_t ch)
{
    // The mark's width comes from pixels rather than from a font, so nothing else would refresh
    // the heights that MarkItem copies.
    if (fontPending_)
        SelectFonts();
    AlignPendingTab();
    int32_t width = ScreenPixels(kLineBreakSymbolPixels);
    if (ch != scLineBreak) {
        width = ScreenPixels(kMinBreakMarkPixels);
        // With alignment 0 or 3 the mark reaches to the available width but keeps its least width.
        // Off screen scale that least is 150 * 16 = 2400 units, so 3000 units left give 3000 and
        // 1000 left give 2400.
        int32_t alignment = par_->Attrs().Alignment;
        if (alignment == 0 || alignment == 3)
            width = std::max(width, scale_.FromTwips(available_) - line_->Positions.back());
    }
    // Worked out before AddChar, which advances count_ and with it Offset(); the unit after the
    // mark would otherwise be missed.
    bool keepsParMark = ch == scPageBreak && text_[Offset() + 1] == scParMark &&
                        par_->Owner()->ViewMode() == kPrintLayoutView &&
                        !context_.IsLastOfStory(*par_);
    Item item = MarkItem(ch, width);
    Step step = AddChar(item);
    // A line holding a horizontal rule refuses even a mark, and the mark then starts the next
    // line.
    if (step != Step::Next)
        return step;
    if (keepsParMark) {
        line_->Flags |= kLineKeepsParMarkAfterPageBreak;
        return Step::Next;
    }
    ConsumeFieldEnds();
    return Step::Stop;
}

LineFiller::Step LineFiller::Tab()
{
    if (fontPending_)
        SelectFonts();
    AlignPendingTab();
    int32_t x = line_->Positions.back();
    TTabStop stop = StopAfter(x);
    // Painting reads the resolved type and leader from the code's second value byte.
    auto *data = const_cast<uint8_t *>(buffer_->Data());
    data[pos_ + 4] = static_cast<uint8_t>(stop.Type + 16 * stop.Leader);
    int32_t stopX = scale_.FromTwips(stop.Position);
    // A left tab gets its full width at once. The other types start at zero width, since their
    // width depends on the text that follows; AlignPendingTab widens them later.
    Item item = TextItem(char16_t(scTab), stop.Type == ttLeft ? std::max(0, stopX - x) : 0);
    item.Bytes = kInlineCodeSize;
    Step step = AddChar(item);
    // AddChar has already counted the tab, so its index is count_ - 1.
    if (step == Step::Next && stop.Type != ttLeft)
        tab_ = {count_ - 1, stop.Type, stopX};
    return step;
}

TTabStop LineFiller::StopAfter(int32_t x) const
{
    const TParAttrs &attrs = par_->Attrs();
    TTabStop stop = UnpackTabWord(NextTabStop(TabManager().WorkingTable(), scale_.ToTwips(x + 1)));
    int32_t left = attrs.LeftIndent;
    // On the first line of a hanging indent the left indent acts as a tab stop, unless the
    // paragraph's own table has a stop at or before it. With a left indent of 720, a found stop at
    // 1440 gives way to 720, while an own stop at 500 is kept.
    if (line_->Index == 0 && attrs.FirstIndent < 0 && x < scale_.FromTwips(left)) {
        bool own = stop.Position <= left &&
                   TabListHasPosition(TabManager().Table(attrs.TabTable), stop.Position);
        if (!own)
            stop = {left, ttLeft, tlNone};
    }
    if (par_->Flags() & kParIsListLabel)
        stop.Type = ttLeft;
    return stop;
}

// Shifts everything after the pending tab so that it lines up with the stop, then clears the tab
// so it is aligned once. Here d is the distance from the tab to the stop and w the width of the
// text after it. For d = 100 and w = 60, a centre tab shifts by (200 - 60) / 2 = 70, so the text
// spans 70 to 130; a right tab shifts by 40, so it ends at 100.
void LineFiller::AlignPendingTab()
{
    if (tab_.Index < 0)
        return;
    std::vector<int32_t> &positions = line_->Positions;
    const int32_t index = tab_.Index;
    const int32_t tabX = positions[index];
    const int32_t d = tab_.StopX - tabX;
    const int32_t w = positions.back() - positions[index + 1];
    int32_t shift = 0;
    int32_t decimal = -1;
    // The first separator after the tab is put on the stop: with 30 units before it and d = 100
    // the shift is 70. Without a separator the text is aligned as at a right tab.
    if (tab_.Type == ttDecimal) {
        const char16_t separator = context_.DecimalSeparator();
        for (int32_t i = index + 1; i < count_ && decimal < 0; ++i)
            if (text_[line_->StartOffset + i] == separator)
                decimal = i;
    }
    // Text too wide for its stop isn't moved left over the tab; the shift stays 0.
    if (decimal >= 0)
        shift = std::max(0, d - (positions[decimal] - tabX));
    else if (tab_.Type == ttCentre && w < 2 * d)
        shift = (2 * d - w) / 2;
    else if (tab_.Type != ttCentre && w < d)
        shift = d - w;
    for (size_t i = size_t(index) + 1; i < positions.size(); ++i)
        positions[i] += shift;
    tab_ = {};
}

LineFiller::Step LineFiller::Object(ObjectHandle shape)
{
    const ParagraphOwner &owner = *par_->Owner();
    Item item;
    item.Ch = kObjectChar;
    item.Bytes = kInlineCodeSize;
    // A rule spans from the line's start to the available width, and its height includes the inset
    // twice.
    if (owner.IsHorizontalRule(shape)) {
        const int32_t height = ValidRuleHeight(context_.RuleHeight(owner, shape));
        item.IsRule = true;
        item.Width = scale_.FromTwips(available_) - lineStart_.X;
        item.Ascent = item.TextAscent = scale_.FromTwips(height + 2 * kRuleLineInset);
    } else {
        InlineObjectExtent extent = context_.ObjectExtent(*par_, shape);
        item.Width = scale_.FromTwips(extent.Width);
        item.Ascent = item.TextAscent = scale_.FromTwips(extent.Height);
    }
    Step step = AddChar(item);
    // Set only once the rule is on the line, because AddChar uses hasRule_ to refuse whatever
    // comes next.
    if (step == Step::Next && item.IsRule) {
        hasRule_ = true;
        line_->Flags |= kLineHasRule;
    }
    return step;
}

// Decides the fate of one item. Next means that the walk goes on at pos_, which is past the item
// or, after TryHyphenate, back at the last break; Stop means that the line ends at pos_.
LineFiller::Step LineFiller::AddChar(Item &item)
{
    const bool empty = count_ == 0;
    // A rule stands alone: it doesn't join a line that has items, and nothing joins a line that
    // has a rule.
    if (!empty && (hasRule_ || item.IsRule))
        return Step::Stop;
    // At a hyphenation point the character must fit together with the hyphen that would follow it.
    const bool hyphenPoint = candidates_ && item.Ch != scOptionalHyphen && IsHyphenPoint();
    if (item.AlwaysFits || atScreen_ || Fits(item, hyphenPoint ? HyphenWidth() : 0)) {
        Append(item, hyphenPoint);
        return Step::Next;
    }
    // White space may hang past the line's end, so spaces after the last word don't open the next
    // line. Once that has happened a further tab starts the next line, and so does an item that is
    // neither white space nor a mark.
    if (IsBreakableWhiteSpace(item.Ch) && !IsNonBreakingWhiteSpace(item.Ch)) {
        if (item.Ch == scTab && overflowed_)
            return Step::Stop;
        Append(item, false);
        overflowed_ = true;
        return Step::Next;
    }
    if (overflowed_ || midWord_)
        return Step::Stop;
    if (!empty && !break_.Valid)
        return TryHyphenate();
    // An empty line takes its first item even when it is too wide; otherwise pos_ would not
    // advance and filling would never end. midWord_ then ends the line at the next item that
    // doesn't fit, without looking for a break.
    if (empty) {
        Append(item, false);
        midWord_ = true;
        return Step::Next;
    }
    if (TryHyphenate() == Step::Next)
        return Step::Next;
    return EndAtBreak();
}

bool LineFiller::Fits(const Item &item, int32_t hyphen) const
{
    // Summed in 64 bits so that large positions and widths can't overflow before the comparison.
    return int64_t(line_->Positions.back()) + item.Kern + item.Width + hyphen <= fitLimit_;
}

// The fit test compares twips; converting the available width back once per line spares
// a conversion per character.
int32_t LineFiller::FitLimit() const
{
    int32_t limit = scale_.FromTwips(available_);
    // The first conversion can be off through rounding, so the limit is stepped down or up until
    // it is the largest x that converts to no more than available_. If 100 twips gave 7 but 7
    // converts back to 105 and 6 to 90, the limit is 6.
    while (limit > INT32_MIN && scale_.ToTwips(limit) > available_)
        --limit;
    while (limit < INT32_MAX && scale_.ToTwips(limit + 1) <= available_)
        ++limit;
    return limit;
}

bool LineFiller::IsHyphenPoint() const
{
    // Points count characters from the word's start and name the character the hyphen follows: 2
    // allows a break after the third character. The list must be sorted for the binary search.
    if (!std::binary_search(points_.begin(), points_.end(), Offset() - wordStart_))
        return false;
    // A word is hyphenated only if moving it down whole would leave more than the zone empty. With
    // 9000 twips available and a zone of 360, a last break at 8500 leaves 500 and allows it, while
    // one at 8800 leaves 200 and doesn't. A zone of 0 sets no limit.
    int32_t zone = context_.HyphenationOf(*par_->Owner()).Zone;
    int32_t breakX = break_.Valid ? break_.X : lineStart_.X;
    return zone == 0 || zone < available_ - scale_.ToTwips(breakX);
}

void LineFiller::Append(const Item &item, bool hyphenPoint)
{
    std::vector<int32_t> &positions = line_->Positions;
    // Kerning belongs to the pair, so it moves the end of the previous character, which is also
    // where this one starts.
    positions.back() += item.Kern;
    // Tight character spacing can make a width negative; counting it as zero keeps an item from
    // ending before its start.
    const int32_t width = item.PushAsZero || item.Width < 0 ? 0 : item.Width;
    positions.push_back(positions.back() + width);
    line_->Ascent = std::max(line_->Ascent, item.Ascent);
    line_->TextAscent = std::max(line_->TextAscent, item.TextAscent);
    line_->Descent = std::max(line_->Descent, item.Descent);
    ++count_;
    pos_ += item.Bytes;
    const char16_t ch = item.Ch;
    // The break lies after the item, so count_, pos_ and the positions must be up to date before
    // RecordBreak takes its snapshot.
    if (hyphenPoint) {
        RecordBreak(HyphenWidth());
        break_.HyphenPoint = true;
    } else if ((IsBreakableWhiteSpace(ch) && !IsNonBreakingWhiteSpace(ch)) || IsIdeograph(ch) ||
               (IsBreakAfterChar(ch) && ch != scNonBreakingHyphen)) {
        RecordBreak(ch == scOptionalHyphen ? HyphenWidth() : 0);
    }
}

LineFiller::BreakState LineFiller::Snapshot() const
{
    BreakState state;
    state.Valid = true;
    state.Count = count_;
    state.Pos = pos_;
    state.X = line_->Positions.back();
    state.Ascent = line_->Ascent;
    state.TextAscent = line_->TextAscent;
    state.Descent = line_->Descent;
    state.Tab = tab_;
    state.Footnotes = line_->FootnoteReferences.size();
    state.Endnotes = line_->EndnoteReferences.size();
    return state;
}

// The format is saved only when a code changes it after the break (AttrCode).
void LineFiller::RecordBreak(int32_t hyphenWidth)
{
    break_ = Snapshot();
    break_.HyphenWidth = hyphenWidth;
}

// Undoes what was appended after the state was taken, so that the same bytes can be read again by
// this line or the next.
void LineFiller::RollBack(const BreakState &state, const TCharAttrs &savedFormat)
{
    std::vector<int32_t> &positions = line_->Positions;
    positions.resize(size_t(state.Count) + 1);
    // The entry can have changed since the snapshot, as kerning of the following character is
    // added to it: an end at 500 may have become 497.
    positions.back() = state.X;
    count_ = state.Count;
    pos_ = state.Pos;
    line_->Ascent = state.Ascent;
    line_->TextAscent = state.TextAscent;
    line_->Descent = state.Descent;
    // References are only ever added at the end of these lists, so cutting them to the saved sizes
    // drops exactly those met after the break.
    line_->FootnoteReferences.resize(state.Footnotes);
    line_->EndnoteReferences.resize(state.Endnotes);
    tab_ = state.Tab;
    previous_ = 0;
    // When no attribute code followed the break, the format and its fonts are still right and stay
    // selected.
    if (state.FormatSaved) {
        format_ = savedFormat;
        fontPending_ = true;
    }
}

// One code stands for the whole number, so its width is the sum over the digits or letters of the
// number's text; "?" holds the place when there is none.
int32_t LineFiller::NoteNumberWidth()
{
    WideString number = par_->Owner()->NoteNumberTextAt(*par_, Offset());
    if (number.empty())
        number = u"?";
    int32_t width = 0;
    for (char16_t ch : number)
        width += WidthOf(ch);
    return width;
}

LineFiller::Step LineFiller::EndAtBreak()
{
    if (break_.Valid)
        RollBack(break_, breakFormat_);
    return Step::Stop;
}

void LineFiller::NoteReference(ObjectHandle field)
{
    const ParagraphOwner &owner = *par_->Owner();
    if (owner.KindOfField(field).Kind != fkNoteReference)
        return;
    if (owner.KindOfNoteReference(field).SecondCounter)
        line_->EndnoteReferences.push_back(field);
    else
        line_->FootnoteReferences.push_back(field);
}

void LineFiller::ConsumeFieldEnds()
{
    // A note reference ending right after a break mark is recorded on the mark's line rather than
    // on the next.
    while (pos_ < end_ && IsCodeAt(*buffer_, pos_) && CodeAt(*buffer_, pos_) == icFieldEnd) {
        NoteReference(CodeValueAt(*buffer_, pos_));
        pos_ += kInlineCodeSize;
    }
}

// Codes without a position that end the buffer belong to the line before them.
void LineFiller::ConsumeTrailingCodes()
{
    int32_t pos = pos_;
    // Looks ahead without consuming. If text or a code with a character comes before the end, the
    // codes in front of it are left for the next line.
    while (pos < end_ && IsCodeAt(*buffer_, pos) && !IsCharCode(CodeAt(*buffer_, pos)))
        pos += kInlineCodeSize;
    if (pos < end_)
        return;
    // Attribute codes are applied, not just skipped, so Format() gives the format at the end of
    // the range.
    for (; pos_ < end_; pos_ += kInlineCodeSize) {
        uint8_t code = CodeAt(*buffer_, pos_);
        if (code == icFieldEnd)
            NoteReference(CodeValueAt(*buffer_, pos_));
        else if (IsAttrCode(code))
            AttrCode(code, static_cast<int32_t>(CodeValueAt(*buffer_, pos_)));
    }
}

void LineFiller::EndFill(FillRange &range)
{
    // The tab is aligned first, since no later item will do it. The trailing codes come before the
    // break test because they can take pos_ to end_, where no hyphen is added.
    AlignPendingTab();
    ConsumeTrailingCodes();
    // True when the line ends exactly at its last break with more to follow. The last position
    // then grows by the hyphen's width, which is 0 for a break at white space.
    if (pos_ < end_ && break_.Valid && break_.Pos == pos_ && break_.Count == count_) {
        line_->Positions.back() += break_.HyphenWidth;
        if (break_.HyphenPoint)
            line_->Flags |= kLineEndsAtHyphenPoint;
    }
    // White space adds no height, so an empty line or one of spaces alone takes its height from
    // the current format.
    if (line_->Ascent + line_->Descent == 0) {
        if (fontPending_)
            SelectFonts();
        line_->Ascent = ascent_;
        line_->TextAscent = textAscent_;
        line_->Descent = descent_;
    }
    line_->Length = count_;
    line_->ByteLength = pos_ - line_->StartByte;
    // Position and remaining bytes move together, so their sum stays the end of the range: 50
    // bytes from 100, filled up to 130, leave 20 from 130.
    range.Remaining -= pos_ - range.Pos;
    range.Pos = pos_;
}

void LineFiller::SelectFonts()
{
    fontPending_ = false;
    const int32_t size = format_[caSize];
    const int32_t vertical = format_[caVerticalPos];
    const bool raisedOrLowered = vertical == 1 || vertical == 2;
    heightFont_ = &FontAt(size);
    // Small capitals are 80 percent of the size, and 52 percent when raised or lowered, which is
    // 80 percent of 65. A size of 50 gives 40 or 26.
    smallCapsFont_ = format_[caSmallCaps]
                         ? &FontAt(platform::MulDiv(size, raisedOrLowered ? 52 : 80, 100))
                         : nullptr;
    // Selected last: the kerning pairs are read from the font in the context.
    widthFont_ = &FontAt(WidthFontHalfPoints(format_));
    if (!smallCapsFont_)
        smallCapsFont_ = widthFont_;
    const int32_t kerning = format_[caKerning];
    kerning_ = nullptr;
    // The kerning attribute is the least size to kern from, compared with the full size: a value
    // of 24 leaves 22 half-point text unkerned.
    if (kerning > 0 && size >= kerning) {
        const int32_t height = scale_.FontHeight(WidthFontHalfPoints(format_));
        kerning_ = &FontManager().GetKerningPairs(FontAttrs(format_.Attr), height, measuring_);
    }
    spacing_ = scale_.FromTwips(format_[caSpacing]);
    // The raise is in points, 20 twips each. It adds to the ascent and takes from the descent,
    // neither going below zero: a raise of 3 units turns 10 and 4 into 13 and 1. textAscent_
    // leaves it out.
    const int32_t raise = exactSpacing_ ? 0 : scale_.FromTwips(format_[caRaise] * 20);
    textAscent_ = heightFont_->Metrics().ascent;
    ascent_ = std::max(0, textAscent_ + raise);
    descent_ = std::max(0, heightFont_->Descent() - raise);
}

TSharedFont &LineFiller::FontAt(int32_t halfPoints)
{
    return FontManager().SelectSharedFont(FontAttrs(format_.Attr), scale_.FontHeight(halfPoints),
                                          true, &measuring_);
}

int32_t LineFiller::WidthOf(char16_t ch)
{
    // Selecting on first use means that a run of attribute codes costs one font selection.
    if (fontPending_)
        SelectFonts();
    return widthFont_->GetCharWidth(ch) + spacing_;
}

int32_t LineFiller::HyphenWidth()
{
    return WidthOf(u'-');
}

int32_t LineFiller::ScreenPixels(int32_t pixels) const
{
    // Off screen scale a pixel is 16 units, so 12 pixels are 192; at screen scale and zoom 150
    // they are 18.
    return scale_.layout.atScreenScale ? platform::MulDiv(pixels, scale_.layout.zoomInEffect, 100)
                                       : pixels * 16;
}

LineFiller::Item LineFiller::TextItem(char16_t ch, int32_t width) const
{
    Item item;
    item.Ch = ch;
    item.Width = width;
    // White space is left without height, so a large space between small words doesn't make the
    // line taller.
    if (!IsBreakableWhiteSpace(ch)) {
        item.Ascent = ascent_;
        item.TextAscent = textAscent_;
        item.Descent = descent_;
    }
    return item;
}

LineFiller::Item LineFiller::MarkItem(char16_t ch, int32_t width) const
{
    Item item = TextItem(ch, width);
    item.Bytes = kInlineCodeSize;
    // Marks skip the width test, so a full line still takes the paragraph mark instead of leaving
    // it alone on the next.
    item.AlwaysFits = true;
    return item;
}

bool LineFiller::IsWordBreak(int32_t offset) const
{
    char16_t ch = text_[offset];
    // A zero unit ends a word, while an optional hyphen is part of the word it stands in.
    return ch == 0 || (ch != scOptionalHyphen && par_->IsWordBreakAt(ch, offset));
}
