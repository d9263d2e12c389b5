/*
 * Keeps the characters, their widths, the caret and the first shown character in step. Editing
 * methods alter the characters and the caret, then call Changed, which rebuilds the view before it
 * notifies the caller. SetText, SetWidth and SetCaret rebuild the view without a notification. The
 * widths are indexed like the characters, so SetLevelTextView must run after every edit and before
 * anything is measured, drawn or hit-tested.
 */
#include "sideboard/lists/LevelTextModel.h"

#include <algorithm>

void TLevelTextModel::SetText(const WideString &text, int32_t caret)
{
    chars_.assign(text.begin(), text.end());
    if (chars_.size() > size_t(kMaxLevelTextChars))
        chars_.resize(kMaxLevelTextChars);
    // Clamped after the cut, so a caret beyond the 255th character ends up at the end of the
    // shortened text.
    caret_ = std::clamp(caret, 0, CharCount());
    SetLevelTextView(firstShown_);
}

void TLevelTextModel::SetWidth(int32_t width)
{
    width_ = width;
    SetLevelTextView(firstShown_);
}

WideString TLevelTextModel::DisplayText(int32_t i) const
{
    const char16_t c = chars_[size_t(i)];
    if (IsPlaceholder(c))
        return DescribePlaceholder ? DescribePlaceholder(c).Text : WideString();
    return WideString(1, c);
}

int32_t TLevelTextModel::FittingFrom(int32_t first) const
{
    const int32_t room = width_ - 2 * kLevelTextInset;
    int32_t sum = 0;
    int32_t n = 0;
    for (int32_t i = first; i < CharCount(); ++i) {
        sum += widths_[size_t(i)];
        // The first character counts even when it is wider than the room. With width 56 the room
        // is 50, so characters 20 wide give 2.
        if (sum > room && n > 0)
            break;
        ++n;
    }
    return n;
}

int32_t TLevelTextModel::FittingChars() const
{
    return FittingFrom(firstShown_);
}

void TLevelTextModel::SetLevelTextView(int32_t wantedFirst)
{
    widths_.assign(chars_.size(), 0);
    for (int32_t i = CharCount() - 1; i >= 0; --i) {
        const WideString text = DisplayText(i);
        widths_[size_t(i)] = text.empty() || !MeasureText ? 0 : MeasureText(text);
    }
    const int32_t count = CharCount();
    firstShown_ = std::clamp(wantedFirst, 0, count);
    // Room left after the end after a deletion there: show more from the left.
    while (firstShown_ > 0 && FittingFrom(firstShown_ - 1) >= count - firstShown_ + 1)
        --firstShown_;
    // A caret left of the view pulls it back; the loop then moves the view right until the caret
    // is no further than just after the last fitting character.
    firstShown_ = std::min(firstShown_, caret_);
    while (firstShown_ < count && caret_ > firstShown_ + FittingFrom(firstShown_))
        ++firstShown_;
}

int32_t TLevelTextModel::CaretX() const
{
    int32_t x = kLevelTextInset;
    for (int32_t i = firstShown_; i < caret_; ++i)
        x += widths_[size_t(i)];
    return x;
}

int32_t TLevelTextModel::HitTest(int32_t x) const
{
    int32_t left = kLevelTextInset;
    const int32_t last = firstShown_ + FittingChars();
    for (int32_t i = firstShown_; i < last; ++i) {
        // The middle of a character divides the positions: for one 10 wide starting at 3, x = 7
        // gives the place before it and x = 8 the place after.
        if (left + widths_[size_t(i)] / 2 > x)
            return i;
        left += widths_[size_t(i)];
    }
    return last;
}

void TLevelTextModel::Changed()
{
    SetLevelTextView(firstShown_);
    if (OnTextChange)
        OnTextChange();
}

void TLevelTextModel::DoBeep()
{
    if (Beep)
        Beep();
}

void TLevelTextModel::Backspace()
{
    if (caret_ == 0)
        return DoBeep();
    // The caret steps back first, so with the caret at 3 the character at index 2 goes.
    chars_.erase(chars_.begin() + --caret_);
    Changed();
}

void TLevelTextModel::Delete()
{
    if (caret_ >= CharCount())
        return DoBeep();
    chars_.erase(chars_.begin() + caret_);
    Changed();
}

void TLevelTextModel::SetCaret(int32_t index)
{
    caret_ = std::clamp(index, 0, CharCount());
    SetLevelTextView(firstShown_);
}

void TLevelTextModel::Home()
{
    SetCaret(0);
}

void TLevelTextModel::End()
{
    SetCaret(CharCount());
}

void TLevelTextModel::Left()
{
    // SetCaret clamps, so at the start this leaves the caret at 0 without a beep.
    SetCaret(caret_ - 1);
}

void TLevelTextModel::Right()
{
    SetCaret(caret_ + 1);
}

void TLevelTextModel::TypeChar(char16_t c)
{
    // Dropped without a beep, since a control character stored here would be taken for a level's
    // placeholder.
    if (IsPlaceholder(c))
        return;
    if (CharCount() >= kMaxLevelTextChars)
        return DoBeep();
    InsertAtCaret(c);
}

void TLevelTextModel::InsertAtCaret(char16_t c)
{
    chars_.insert(chars_.begin() + caret_++, c);
    Changed();
}

void TLevelTextModel::RemoveChar(char16_t c)
{
    // Going backwards, an erasure does not shift the indices still to be visited. Removing those
    // at 1 and 3 takes a caret at 4 to 2.
    for (int32_t i = CharCount() - 1; i >= 0; --i) {
        if (chars_[size_t(i)] != c)
            continue;
        chars_.erase(chars_.begin() + i);
        if (caret_ > i)
            --caret_;
    }
    Changed();
}

void TLevelTextModel::Paste(std::u16string_view text)
{
    text = text.substr(0, std::min<size_t>(text.size(), kMaxLevelTextChars));
    for (char16_t c : text) {
        // Stops rather than skips: what came before stays inserted, the rest is dropped, and there
        // is no beep.
        if (CharCount() >= kMaxLevelTextChars || IsPlaceholder(c))
            break;
        chars_.insert(chars_.begin() + caret_++, c);
    }
    Changed();
}
