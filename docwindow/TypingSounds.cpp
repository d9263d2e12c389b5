/*
 * Chooses and plays the sounds around one typed character. PlayTypingWarning runs before the
 * character goes in. A KeystrokeSound is also built beforehand to remember the caret's line, and
 * its Play runs afterwards and compares that with the new caret. The event player is shared and
 * keeps the last typed key between keystrokes, which is how a held key is recognised.
 */
#include "docwindow/TypingSounds.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/CaretLine.h"
#include "docwindow/TDocForm.h"
#include "editing/text/Typing.h"
#include "foundation/EventSounds.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

constexpr int32_t kSpace = 32;
constexpr int32_t kBackquote = 96; // the key left of 1 sounds as the digit 0

bool IsDigit(int32_t key)
{
    return key >= '0' && key <= '9';
}

// The overtype sound applies where a typed character replaces one.
bool Overtypes(const TDoc &doc)
{
    if (!OvertypeMode() || HasSelection(doc))
        return false;
    const TPar *par = doc.ParagraphAt(doc.Caret.Par);
    // The paragraph mark is not overtyped: with a Length of 6, offsets 0 to 4 count and 5 does
    // not.
    return par && doc.Caret.Offset < par->Length() - 1;
}

// In a left-aligned or justified paragraph, the character after the caret ends within the
// margin bell area of its line's end.
bool NearLineEnd(TDoc &doc)
{
    TTextPos caret = doc.Caret;
    const TLine *line = LaidOutLineAt(doc, caret);
    if (line == nullptr || line->Positions.empty())
        return false;
    const int32_t alignment = line->Par->Attrs().Alignment;
    if (alignment != alLeft && alignment != alJustify)
        return false;
    // Index of the boundary behind the next character: caret offset 12 in a line starting at 10
    // gives 3. The clamp keeps it at Length when the caret is at the line's end.
    const int32_t after = std::clamp(caret.Offset - line->StartOffset + 1, 0, line->Length);
    const MeasureScale &scale = LineLayout().Filler().Scale();
    const int32_t free = scale.FromTwips(line->AvailableWidth) - line->Positions[size_t(after)];
    return scale.ToTwips(free) <= GetOptionsHolder().Edit.MargBellArea;
}

} // namespace

int32_t KeystrokeEvent(int32_t key)
{
    if (key == kSpace)
        return evTypeSpace;
    if (IsDigit(key))
        return evTypeKey0 + key - '0';
    if (key == kBackquote)
        return evTypeKey0;
    if (key >= 'A' && key <= 'Z')
        return evTypeKeyA + key - 'A';
    if (key >= 'a' && key <= 'z')
        return evTypeKeyA + key - 'a';
    return 0;
}

void PlayTypingWarning(const TDocForm &form, TDoc &doc, char16_t ch)
{
    const bool caps = (form.StateFlags & dfsCapsLockPressed) != 0 && ch >= kSpace;
    const bool num = (form.StateFlags & dfsNumLockPressed) != 0 && IsDigit(ch);
    EventSoundPlayer &sounds = EventSoundSlot().Get();
    if ((caps || num) && sounds.CanPlayEvent(evCapsNumLockWarning))
        sounds.PlayEvent(evCapsNumLockWarning);
    else if (!HasSelection(doc) && sounds.CanPlayEvent(evMarginBell) && NearLineEnd(doc))
        sounds.PlayEvent(evMarginBell);
}

KeystrokeSound::KeystrokeSound(const TDoc &doc)
{
    // With a selection par_ stays -1, which matches no paragraph, so Play gives no line-break
    // sound.
    if (!HasSelection(doc)) {
        par_ = doc.Caret.Par;
        line_ = doc.Caret.Line;
    }
}

void KeystrokeSound::Play(const TDocForm &form, const TDoc &doc, int32_t lastKey) const
{
    EventSoundPlayer &sounds = EventSoundSlot().Get();
    const bool typing = sounds.TypingSoundsEnabled();
    int32_t event = KeystrokeEvent(lastKey);
    if (event != 0 && Overtypes(doc) && sounds.CanPlayEvent(evOvertyping))
        event = evOvertyping;
    // The overtype sound plays even with typing sounds off; the other key sounds need them on.
    if (event == evOvertyping || typing) {
        if (event == 0 || !sounds.CanPlayEvent(event))
            event = evTypeDefaultKey;
        // Has to come before SetLastTypedKey, which would make the comparison true for any key.
        if (form.KeyRepeatCount > 1 && lastKey == sounds.LastTypedKey())
            sounds.SetRestartGuard(event);
        sounds.SetLastTypedKey(lastKey);
        sounds.PlayEvent(event);
    }
    // Only a move to the very next line of the same paragraph counts, so starting a new paragraph
    // makes no break sound.
    if (typing && doc.Caret.Par == par_ && doc.Caret.Line == line_ + 1)
        sounds.PlayEvent(evTypeBreak);
}
