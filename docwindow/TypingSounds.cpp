#include "docwindow/TypingSounds.h"

#include "document/SelectionQueries.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "docwindow/TDocForm.h"
#include "editing/Typing.h"
#include "foundation/EventSounds.h"
#include "foundation/ProgramEventIds.h"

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
    return par && doc.Caret.Offset < par->Length() - 1;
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

void PlayLockKeyWarning(const TDocForm &form, char16_t ch)
{
    const bool caps = (form.StateFlags & dfsCapsLockPressed) != 0 && ch >= kSpace;
    const bool num = (form.StateFlags & dfsNumLockPressed) != 0 && IsDigit(ch);
    EventSoundPlayer &sounds = EventSoundSlot().Get();
    if ((caps || num) && sounds.CanPlayEvent(evCapsNumLockWarning))
        sounds.PlayEvent(evCapsNumLockWarning);
}

KeystrokeSound::KeystrokeSound(const TDoc &doc)
{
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
    if (event == evOvertyping || typing) {
        if (event == 0 || !sounds.CanPlayEvent(event))
            event = evTypeDefaultKey;
        if (form.KeyRepeatCount > 1 && lastKey == sounds.LastTypedKey())
            sounds.SetRestartGuard(event);
        sounds.SetLastTypedKey(lastKey);
        sounds.PlayEvent(event);
    }
    if (typing && doc.Caret.Par == par_ && doc.Caret.Line == line_ + 1)
        sounds.PlayEvent(evTypeBreak);
}
