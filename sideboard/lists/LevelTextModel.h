#pragma once
// The text, caret and horizontal scrolling of the level text editor. A level text mixes
// literal characters with placeholders (characters below 32) that stand for the numbers of
// levels 1-9; each placeholder is shown as its number on its level's colour and edited as
// one character. The model measures through its caller and beeps through it, so it runs
// without a window.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

constexpr int32_t kMaxLevelTextChars = 255;
// The text starts this far inside the control; the same margin stays free on the right.
constexpr int32_t kLevelTextInset = 3;

struct TPlaceholderLook
{
    WideString Text;
    uint32_t Color = 0; // 0x00BBGGRR
};

class TLevelTextModel
{
public:
    // What a placeholder k (below 32) shows.
    std::function<TPlaceholderLook(char16_t)> DescribePlaceholder;
    // The pixel width of a text on the control.
    std::function<int32_t(const WideString &)> MeasureText;
    std::function<void()> OnTextChange;
    std::function<void()> Beep;

    WideString Text() const { return WideString(chars_.begin(), chars_.end()); }
    // A new text with the caret at caret; scrolls as SetLevelTextView does.
    void SetText(const WideString &text, int32_t caret);
    int32_t CharCount() const { return static_cast<int32_t>(chars_.size()); }
    int32_t CaretIndex() const { return caret_; }
    int32_t FirstShown() const { return firstShown_; }
    void SetWidth(int32_t width);
    int32_t Width() const { return width_; }

    // What character i shows, and its width.
    WideString DisplayText(int32_t i) const;
    int32_t CharWidth(int32_t i) const { return widths_[i]; }
    static bool IsPlaceholder(char16_t c) { return c < u' '; }

    // Recomputes the widths and the first shown character from the wanted one, so that the
    // caret stays visible and no room is left unused after a deletion at the end.
    void SetLevelTextView(int32_t wantedFirst);
    // The number of characters that fit from FirstShown (at least one when any remain).
    int32_t FittingChars() const;
    int32_t CaretX() const;
    // The caret position a click at x puts the caret at.
    int32_t HitTest(int32_t x) const;

    // The keys; each refreshes the view. Editing keys call OnTextChange, or beep when
    // there is nothing to delete.
    void Backspace();
    void Delete();
    void Home();
    void End();
    void Left();
    void Right();
    // A typed character (32 and above): inserted at the caret while the text is shorter
    // than 255 characters, else a beep.
    void TypeChar(char16_t c);
    // Clipboard text: at most 255 characters of it, inserted one by one until the text is
    // 255 characters long or a character below 32 comes (placeholders cannot be pasted).
    void Paste(std::u16string_view text);
    // Inserts a placeholder at the caret, the caret after it (the dialog's level-number box).
    void InsertAtCaret(char16_t c);
    // Removes every occurrence of c, moving the caret back over those before it.
    void RemoveChar(char16_t c);
    void SetCaret(int32_t index);

private:
    int32_t FittingFrom(int32_t first) const;
    void Changed();
    void DoBeep();

    std::vector<char16_t> chars_;
    std::vector<int32_t> widths_;
    int32_t caret_ = 0;
    int32_t firstShown_ = 0;
    int32_t width_ = 0;
};
