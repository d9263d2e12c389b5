/*
 * Keeps an editable copy of a border set and turns clicks and quick buttons into changes of its
 * lines. Click and Quick change lines through SetLine and RemoveLine, SetLine using the width and
 * colour last given to Choose; the hot line must be set first, as Click, CopyBorder and
 * PasteBorder act on it and do nothing without one. A mixed line is marked by its Type alone. The
 * clipboard is a single object outside the class, so it outlives a model and is shared by all of
 * them. The set is interned only when Result is called.
 */
#include "dialogs/format/BorderFormModel.h"

#include "document/TParAttrs.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr int32_t kAutoLineColor = static_cast<int32_t>(kAutomaticColor);
constexpr int32_t kTwipsPerQuarterPoint = 5;
constexpr int32_t kQuartersPerPoint = 4;

enum class ClipboardHolds
{
    Nothing,
    OneLine,
    AllLines,
};

// Holds says how much of Lines counts: with OneLine only Lines[0] is meant, and the other slots
// may still carry an earlier copy of all lines.
struct BorderClipboard
{
    TBorderLine Lines[kBorderSetLineCount]{};
    ClipboardHolds Holds = ClipboardHolds::Nothing;
};

BorderClipboard clipboard;

bool IsMixed(const TBorderLine &line)
{
    return line.Type == kMixedBorderLine;
}

bool InWidthList(int32_t width)
{
    return std::find(std::begin(kBorderWidths), std::end(kBorderWidths), width) !=
           std::end(kBorderWidths);
}

WideString Widen(const std::string &text)
{
    return WideString(text.begin(), text.end());
}

} // namespace

WideString FormatTwentiethsAsPoints(int32_t twips)
{
    if (twips % kTwipsPerQuarterPoint != 0) {
        // One twip is 0.05 pt, so the remainder times 5 gives hundredths; adding 100 and cutting
        // the first digit keeps a leading zero. 27 twips leave 7, giving 135 and "1.35"; 21 twips
        // give 105 and "1.05".
        std::string fraction = std::to_string(100 + twips % kTwipsPerPoint * 5).substr(1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        return Widen(std::to_string(twips / kTwipsPerPoint) + "." + fraction);
    }
    const int32_t quarters = twips / kTwipsPerQuarterPoint;
    const int32_t whole = quarters / kQuartersPerPoint;
    const int32_t rest = quarters % kQuartersPerPoint;
    // A zero whole part is dropped only beside a fraction: 15 twips are 3 quarters, "3/4"; 30 are
    // 6 quarters, "1 1/2"; 0 stays "0".
    std::string text = whole != 0 || rest == 0 ? std::to_string(whole) : std::string();
    if (rest != 0) {
        if (!text.empty())
            text += ' ';
        text += rest == 2 ? std::string("1/2") : std::to_string(rest) + "/4";
    }
    return Widen(text);
}

TBorderFormModel::TBorderFormModel(int32_t setNumber, int32_t shading, bool unsetMode)
    : shading_(shading), unsetMode_(unsetMode), color_(kAutoLineColor)
{
    if (setNumber == kUnsetParWord) {
        ResetBorderSet(set_);
        for (TBorderLine &line : set_.Lines)
            line.Type = kMixedBorderLine;
    } else {
        set_ = *GetBorderSet(setNumber);
    }
    // The left line speaks for the whole set here. A width that is not in kBorderWidths is not
    // taken over, and its colour is then ignored too, so the defaults stay chosen.
    const TBorderLine &left = set_.Lines[bsLeft];
    if (!IsMixed(left) && left.Type != kNoBorderLine && InWidthList(left.Width))
        Choose(left.Width, left.Color);
}

void TBorderFormModel::Choose(int32_t width, int32_t color)
{
    width_ = width;
    color_ = color;
}

// Spacing is left alone, here and in RemoveLine, so a line taken away and set again keeps its
// distance from the text.
void TBorderFormModel::SetLine(int line)
{
    TBorderLine &target = set_.Lines[line];
    target.Width = width_;
    target.Type = kSingleBorderLine;
    target.Color = color_;
}

void TBorderFormModel::RemoveLine(int line)
{
    TBorderLine &target = set_.Lines[line];
    target.Width = 0;
    target.Type = kNoBorderLine;
    target.Color = kAutoLineColor;
}

void TBorderFormModel::Click(int32_t heldMs)
{
    if (hot_ == kNoHotLine)
        return;
    const TBorderLine &line = set_.Lines[hot_];
    // The range test keeps out lines with nothing to pick: mixed ones lie below it at INT32_MIN. A
    // long press on those falls through and acts as a short click.
    if (heldMs > kPickPressMs && line.Type >= kSingleBorderLine && line.Type < kNoBorderLine) {
        Choose(line.Width, line.Color);
        return;
    }
    // Type, width and colour must all match for removal, so clicking a line of another width first
    // gives it the chosen one, and a second click removes it.
    if (line.Type == kSingleBorderLine && line.Width == width_ && line.Color == color_)
        RemoveLine(hot_);
    else if (IsMixed(line))
        Quick(qbAll);
    else
        SetLine(hot_);
}

void TBorderFormModel::Quick(TQuickBorders which)
{
    // Lines outside the chosen group are removed, not left as they were: qbInside keeps only the
    // between line. qbRemoveAll matches none of the tests and so clears all five.
    for (int line = 0; line < kBorderSetLineCount; ++line) {
        const bool between = line == bsBetween;
        const bool set =
            which == qbAll || (which == qbInside && between) || (which == qbOutside && !between);
        if (set)
            SetLine(line);
        else
            RemoveLine(line);
    }
}

bool TBorderFormModel::CanCopyBorder() const
{
    return hot_ != kNoHotLine && !IsMixed(set_.Lines[hot_]);
}

bool TBorderFormModel::CanPasteBorder() const
{
    return hot_ != kNoHotLine && clipboard.Holds == ClipboardHolds::OneLine &&
           !IsMixed(clipboard.Lines[0]);
}

bool TBorderFormModel::CanPasteAllBorders() const
{
    return clipboard.Holds == ClipboardHolds::AllLines &&
           std::any_of(std::begin(clipboard.Lines), std::end(clipboard.Lines),
                       [](const TBorderLine &line) { return !IsMixed(line); });
}

void TBorderFormModel::CopyBorder()
{
    if (!CanCopyBorder())
        return;
    clipboard.Lines[0] = set_.Lines[hot_];
    clipboard.Holds = ClipboardHolds::OneLine;
}

void TBorderFormModel::CopyAllBorders()
{
    // Mixed lines are copied as they are; PasteAllBorders passes over them, so the target keeps
    // its own lines there.
    std::copy(std::begin(set_.Lines), std::end(set_.Lines), std::begin(clipboard.Lines));
    clipboard.Holds = ClipboardHolds::AllLines;
}

void TBorderFormModel::PasteBorder()
{
    if (CanPasteBorder())
        set_.Lines[hot_] = clipboard.Lines[0];
}

void TBorderFormModel::PasteAllBorders()
{
    if (!CanPasteAllBorders())
        return;
    for (int line = 0; line < kBorderSetLineCount; ++line)
        if (!IsMixed(clipboard.Lines[line]))
            set_.Lines[line] = clipboard.Lines[line];
}

WideString TBorderFormModel::Hint(int line) const
{
    const TBorderLine &border = set_.Lines[line];
    if (IsMixed(border))
        return unsetMode_ ? u"No border specified" : u"Mix of different border types";
    if (border.Type == kNoBorderLine)
        return u"No border";
    return u"Width: " + FormatTwentiethsAsPoints(border.Width) + u" pt\nColor: " +
           platform::Utf8ToWide(TColorManager::GetColorName(uint32_t(border.Color)));
}

void TBorderFormModel::SetSpacings(const int32_t (&spacings)[4])
{
    for (int line = bsLeft; line <= bsBottom; ++line)
        set_.Lines[line].Spacing = spacings[line];
    set_.Lines[bsBetween].Spacing = spacings[bsTop];
}

bool TBorderFormModel::Result(int32_t &number, int32_t &shading) const
{
    // The left line decides for the set. When it is mixed but a shading exists, the result is true
    // with number untouched, so the caller's value survives.
    const bool mixed = IsMixed(set_.Lines[bsLeft]);
    if (mixed && shading_ == kUnsetParAttr)
        return false;
    if (!mixed)
        number = InternBorderSet(set_);
    shading = shading_;
    return true;
}

void ClearBorderClipboard()
{
    clipboard = BorderClipboard{};
}
