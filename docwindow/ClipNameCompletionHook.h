#pragma once
// The clip name completion as the document window sees it: after each typed character the
// window offers the text before the caret, and while the list shows it hands over Enter,
// Esc and the list keys. The clip library installs it; the null object never shows a list.
#include "platform/ServiceSlot.h"

#include <QRect>

#include <cstdint>

class QWidget;
class TDoc;

class ClipNameCompletionHook
{
public:
    virtual ~ClipNameCompletionHook() = default;
    // caretLine: the caret's line on the screen.
    virtual void Typed(TDoc &, QWidget &, const QRect &) {}
    // True when the key was the list's.
    virtual bool KeyDown(TDoc &, uint8_t, uint8_t) { return false; }
    virtual void Hide() {}
};

ServiceSlot<ClipNameCompletionHook> &ClipNameCompletionSlot();
ClipNameCompletionHook &GetClipNameCompletion();
