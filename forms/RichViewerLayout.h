#pragma once
// The rich viewer's text laid out without a window. The viewer shows short texts with the
// hint mark-up, a caret and one letter: "^b", "^i" and "^u" switch bold, italic and
// underline, "^A", "^R", "^B", "^G", "^C" and "^D" pick the text colour, "^d" returns to
// the default and "^p" ends the line; a caret with any other letter is dropped with it.
// Lines wrap word by word and a word is never split; TRichViewer paints the runs this
// class computes, and tests drive it directly.
#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

// The text colour a code picks; A is the tool-tip text colour.
enum class TRVColor : char16_t
{
    A = u'A',
    R = u'R',
    B = u'B',
    G = u'G',
    C = u'C',
    D = u'D',
};

// The running state of the mark-up; every text starts at "^d".
struct TRVState
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TRVColor Color = TRVColor::A;

    bool operator==(const TRVState &) const = default;
};

// Applies the code letter to the state; a letter that is no code changes nothing.
void ApplyRVCode(TRVState &state, QChar letter);
// The 0x00BBGGRR colour of a fixed colour code; A has none of its own (0).
uint32_t RVColorRef(TRVColor color);

// Keeps words together that must not be parted at a line end: without a language pack the
// English articles stay with the next word, and the characters that must not begin a
// line stay with the word before them (their space becomes a no-break space).
QString PrepareRichViewerText(const QString &text, bool articlesKeepWithNext);

struct TRVLine
{
    TRVState Start;        // the state at the line's start
    int32_t LineText = 0;  // where the line starts in the text
    int32_t Length = 0;    // code units on the line, codes included
    int32_t LineWidth = 0; // pixels, without a trailing space
};

// A run of plain text on a line, drawn at X from the margin side in one state.
struct TRVRun
{
    QString Text;
    TRVState State;
    int32_t X = 0;
};

class TRichViewerLayout
{
public:
    QFont BaseFont;
    int32_t Margin = 0;
    int32_t Width = 0; // the viewer's width; the text wraps at Width - 2 * Margin
    QString Text;      // as prepared
    int32_t LineHeight = 0;
    std::vector<TRVLine> Lines;

    // Prepares the text and lays it out for the current width.
    void SetText(const QString &text, bool articlesKeepWithNext);
    // Lays the text out again for the current width.
    void LayoutLines();
    // Narrows Width to the smallest value, not below minWidth, that keeps the number of
    // lines, and lays the text out for it; returns the new width.
    int32_t FitWidth(int32_t minWidth);
    // The runs of a line and where they start.
    std::vector<TRVRun> Runs(const TRVLine &line) const;
    QFont FontOf(const TRVState &state) const;
    // The height the lines take with the margins.
    int32_t TextHeight() const;
    // How many code units the code at position takes (a caret ending the text: one).
    int32_t CodeLength(int32_t position) const;
};
