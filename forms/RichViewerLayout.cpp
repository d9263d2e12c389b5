/*
 * Breaks marked-up text into lines, and lines into runs ready to draw. SetText prepares the text,
 * and LayoutLines has one RVLineBuilder after another take a line from it; they share the mark-up
 * state, so bold begun on one line carries on into the next. Each line records the state it starts
 * in, which lets Runs work on any line alone. Lines holds offsets into Text, so a change to Text,
 * Width, Margin or BaseFont needs a new LayoutLines.
 */
#include "forms/RichViewerLayout.h"

#include "foundation/text/CharClasses.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

constexpr QChar kCaret = u'^';
constexpr QChar kSpace = u' ';
constexpr QChar kNoBreakSpace = u'\u00A0';
constexpr QChar kParagraphCode = u'p';

// A space before one of these becomes a no-break space, so they never begin a line.
bool MustNotBeginLine(char16_t c)
{
    static constexpr std::u16string_view kPunctuation = u" !%)*+,-./:;?@]^_}~|";
    return (c >= 2 && c <= 9) || c == 11 || c == 12 || c == 16 ||
           kPunctuation.find(c) != std::u16string_view::npos || c == 0x00A0 || c == 0x00B0 ||
           c == 0x00BB || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2011 ||
           c == 0x201D || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The metrics of the fonts a state can pick; underline does not change them.
class RVMetrics
{
public:
    explicit RVMetrics(const TRichViewerLayout &layout) : layout_(layout) {}

    const QFontMetrics &Of(const TRVState &state)
    {
        // Bold counts 2 and italic 1, so bold italic is slot 3; a slot is filled on first use.
        std::optional<QFontMetrics> &slot = metrics_[(state.Bold ? 2 : 0) + (state.Italic ? 1 : 0)];
        if (!slot)
            slot.emplace(layout_.FontOf(state));
        return *slot;
    }

private:
    const TRichViewerLayout &layout_;
    std::array<std::optional<QFontMetrics>, 4> metrics_;
};

// Builds one line from a start position: words gather until a space, a CJK character or
// a code, and each is put on the line while it fits.
class RVLineBuilder
{
public:
    RVLineBuilder(TRichViewerLayout &layout, RVMetrics &metrics, TRVState &state, int32_t start)
        : layout_(layout), metrics_(metrics), state_(state), text_(layout.Text),
          available_(layout.Width - 2 * layout.Margin)
    {
        // Copied now, because Build changes the shared state as it meets codes.
        line_.Start = state;
        line_.LineText = start;
        wordStart_ = start;
    }

    TRVLine Build()
    {
        int32_t i = line_.LineText;
        while (i < text_.size()) {
            if (text_[i] == kCaret) {
                // The pending word is committed before the code is applied, so it is measured in
                // the font it was written in. When the line ends here, the code is left for the
                // next line and the state is still untouched by it.
                if (!Commit(i))
                    return Finish();
                const int32_t length = layout_.CodeLength(i);
                const QChar letter = length > 1 ? text_[i + 1] : QChar();
                ApplyRVCode(state_, letter);
                i += length;
                Take(i);
                // Finish measures the trailing space in the current font, which this code may have
                // changed, so a space before a code keeps its width.
                trailingSpace_ = false;
                if (letter == kParagraphCode)
                    return Finish();
                continue;
            }
            const QChar c = text_[i++];
            // The character is already counted in i, so it belongs to the word it ends: "one two"
            // is committed as "one " and "two".
            if ((c == kSpace || IsCJKChar(c.unicode())) && !Commit(i))
                return Finish();
        }
        // The result does not matter at the end of the text: a last word that does not fit stays
        // out of Length, and LayoutLines starts the next line with it.
        Commit(i);
        return Finish();
    }

private:
    void Take(int32_t end)
    {
        line_.Length = end - line_.LineText;
        wordStart_ = end;
    }

    TRVLine Finish()
    {
        if (trailingSpace_)
            line_.LineWidth -= metrics_.Of(state_).horizontalAdvance(kSpace);
        return line_;
    }

    // Puts the pending word on the line when it fits; false when the line cannot go on.
    bool Commit(int32_t end)
    {
        const int32_t length = end - wordStart_;
        // Nothing pending (a code at the line's start or after a space) never ends the
        // line, so even a viewer narrower than its margins moves on through the text.
        if (length == 0)
            return true;
        const QFontMetrics &fm = metrics_.Of(state_);
        const QString word = text_.mid(wordStart_, length);
        const int32_t w = fm.horizontalAdvance(word);
        layout_.LineHeight = std::max(layout_.LineHeight, fm.height());
        const bool endsWithSpace = word.back() == kSpace;
        // A trailing space may hang over the edge: with 60 used, a word of 40 including a space of
        // 4 needs only 96. A word that ends without a space must also leave room for the visible
        // character that follows it.
        const int32_t needed = line_.LineWidth + w +
                               (endsWithSpace ? -fm.horizontalAdvance(kSpace) : StickingWidth(end));
        const bool lone = length == 1 || (length == 2 && endsWithSpace);
        // The first word is taken however wide it is; otherwise the line would have length 0 and
        // LayoutLines would never advance. A lone separator may also pass the edge rather than
        // begin a line.
        if (needed > available_ && hasWord_ && !(lone && IsWordSeparator(word[0].unicode())))
            return false;
        line_.LineWidth += w;
        hasWord_ = true;
        trailingSpace_ = endsWithSpace;
        Take(end);
        // A full line goes on only when "^p" comes next, so that the code ends this line instead
        // of making an empty one.
        return line_.LineWidth < available_ || ParagraphCodeAt(end);
    }

    // The width of the visible character that would stick to a word ending at end.
    int32_t StickingWidth(int32_t end) const
    {
        // Codes have no width and are skipped: in "wo^brd", committing "wo" also asks for the
        // width of "r", measured in the state before the code.
        int32_t j = end;
        while (j < text_.size() && text_[j] == kCaret) {
            if (ParagraphCodeAt(j))
                return 0;
            j += layout_.CodeLength(j);
        }
        if (j >= text_.size() || text_[j] == kSpace)
            return 0;
        return metrics_.Of(state_).horizontalAdvance(text_[j]);
    }

    bool ParagraphCodeAt(int32_t position) const
    {
        return position + 1 < text_.size() && text_[position] == kCaret &&
               text_[position + 1] == kParagraphCode;
    }

    TRichViewerLayout &layout_;
    RVMetrics &metrics_;
    TRVState &state_;
    const QString &text_;
    const int32_t available_;
    TRVLine line_;
    int32_t wordStart_ = 0;
    bool hasWord_ = false;
    bool trailingSpace_ = false;
};

} // namespace

void ApplyRVCode(TRVState &state, QChar letter)
{
    switch (letter.unicode()) {
    case u'd':
        state = TRVState();
        break;
    case u'b':
        state.Bold = !state.Bold;
        break;
    case u'i':
        state.Italic = !state.Italic;
        break;
    case u'u':
        state.Underline = !state.Underline;
        break;
    case u'A':
    case u'R':
    case u'B':
    case u'G':
    case u'C':
    case u'D':
        // The cast holds because each enumerator's value is its own letter.
        state.Color = static_cast<TRVColor>(letter.unicode());
        break;
    default:
        break;
    }
}

uint32_t RVColorRef(TRVColor color)
{
    switch (color) {
    case TRVColor::R:
        return 0x0000FF;
    case TRVColor::B:
        return 0xFF0000;
    case TRVColor::G:
        return 0x008000;
    case TRVColor::C:
        // Blue is the high byte here: 0xED blue, 0x95 green, 0x64 red.
        return 0xED9564;
    case TRVColor::D:
        return 0x3C14DC;
    case TRVColor::A:
        break;
    }
    return 0;
}

QString PrepareRichViewerText(const QString &text, bool articlesKeepWithNext)
{
    QString prepared = text;
    if (articlesKeepWithNext) {
        for (const char16_t *article : {u" The ", u" the ", u" An ", u" an ", u" A ", u" a "}) {
            const QString plain = QString::fromUtf16(article);
            QString kept = plain;
            kept.back() = kNoBreakSpace;
            // Both spaces belong to the match, so a word merely ending in an article is left
            // alone, and only the space after the article changes.
            prepared.replace(plain, kept);
        }
    }
    // From the end, so that a run of spaces before such a character is bound as a whole.
    for (qsizetype i = prepared.size() - 2; i >= 0; --i) {
        // Starting at size - 2 keeps i + 1 inside the text; a text of fewer than two characters
        // skips the loop.
        if (prepared[i] == kSpace && MustNotBeginLine(prepared[i + 1].unicode()))
            prepared[i] = kNoBreakSpace;
    }
    return prepared;
}

void TRichViewerLayout::SetText(const QString &text, bool articlesKeepWithNext)
{
    Text = PrepareRichViewerText(text, articlesKeepWithNext);
    LayoutLines();
}

void TRichViewerLayout::LayoutLines()
{
    // Commit raises this to the tallest font measured, and the one height serves all lines, so it
    // must restart from 0 at each layout.
    LineHeight = 0;
    Lines.clear();
    RVMetrics metrics(*this);
    TRVState state;
    int32_t start = 0;
    while (start < Text.size()) {
        Lines.push_back(RVLineBuilder(*this, metrics, state, start).Build());
        start += Lines.back().Length;
    }
}

int32_t TRichViewerLayout::FitWidth(int32_t minWidth)
{
    // The line count to keep comes from the last layout, so Lines must match the present Width on
    // entry.
    const size_t lineCount = Lines.size();
    int32_t lo = minWidth;
    int32_t hi = Width;
    while (lo < hi) {
        // A binary search in which hi always keeps the line count: from 100 to 200 it tries 150,
        // then goes on with 151 to 200 if lines were added, or 100 to 150 if not. With minWidth at
        // or above Width nothing is tried and Width stays.
        Width = lo + (hi - lo) / 2;
        LayoutLines();
        if (Lines.size() > lineCount)
            lo = Width + 1;
        else
            hi = Width;
    }
    Width = hi;
    // The last width tried may have been too narrow, so the lines are built again for the final
    // one.
    LayoutLines();
    return Width;
}

std::vector<TRVRun> TRichViewerLayout::Runs(const TRVLine &line) const
{
    std::vector<TRVRun> runs;
    RVMetrics metrics(*this);
    TRVState state = line.Start;
    int32_t x = Margin;
    const int32_t end = line.LineText + line.Length;
    int32_t runStart = line.LineText;
    // Closes the run in the state before the next code and moves x past it; empty runs are left
    // out, so "^b^i" adds none.
    auto endRun = [&](int32_t at) {
        if (at > runStart) {
            runs.push_back({Text.mid(runStart, at - runStart), state, x});
            x += metrics.Of(state).horizontalAdvance(runs.back().Text);
        }
    };
    for (int32_t i = line.LineText; i < end;) {
        if (Text[i] != kCaret) {
            ++i;
            continue;
        }
        endRun(i);
        const int32_t length = CodeLength(i);
        const QChar letter = length > 1 ? Text[i + 1] : QChar();
        // The text before the code was already closed by endRun, so nothing is lost by returning
        // here.
        if (letter == kParagraphCode)
            return runs;
        ApplyRVCode(state, letter);
        i += length;
        runStart = i;
    }
    endRun(end);
    return runs;
}

QFont TRichViewerLayout::FontOf(const TRVState &state) const
{
    QFont font = BaseFont;
    font.setWeight(state.Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(state.Italic);
    font.setUnderline(state.Underline);
    return font;
}

int32_t TRichViewerLayout::TextHeight() const
{
    // Three lines of 16 with a margin of 5 take 3 * 16 + 2 * 5 = 58.
    return int32_t(Lines.size()) * LineHeight + 2 * Margin;
}

int32_t TRichViewerLayout::CodeLength(int32_t position) const
{
    return position + 1 < Text.size() ? 2 : 1;
}
