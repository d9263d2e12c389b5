#pragma once
// The sounds of typing in a document window: the lock-key warning or the margin bell
// before a character is typed, the keystroke after it (a sound of the key's own, the overtype
// sound, or the keystroke sound), and the line-break sound when typing wrapped the caret to the
// next line.
#include <cstdint>

class TDoc;
class TDocForm;

// The typing event of a key: TYPE_SPACE, TYPE_KEY_0..9, TYPE_KEY_A..Z (either case), or 0.
int32_t KeystrokeEvent(int32_t key);

// Before a character is typed: the Caps Lock or Num Lock warning when the lock key was
// just pressed and the character is one it changes, else the margin bell when the caret
// nears the end of its line.
void PlayTypingWarning(const TDocForm &form, TDoc &doc, char16_t ch);

class KeystrokeSound
{
public:
    // Notes where the caret's line is before the character is typed.
    explicit KeystrokeSound(const TDoc &doc);
    // After the character was typed with lastKey as the form's key of the keystroke.
    void Play(const TDocForm &form, const TDoc &doc, int32_t lastKey) const;

private:
    int32_t par_ = -1;
    int32_t line_ = 0;
};
