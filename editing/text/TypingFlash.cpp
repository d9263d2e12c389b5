/*
 * Runs the flash of a typed character as a small state machine. ArmFlash starts it,
 * NoteFlashPosition adds the place, PlaceTypedFlash lets the painter accept or drop it, and
 * repeated calls of PaintFlashFrame draw shrinking frames until EndFlash. The state is kept per
 * document in its view marks, while one shared effect object holds the serial number of the
 * document flashing, so only one flashes at a time.
 */
#include "editing/text/TypingFlash.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/ViewMarksHost.h"
#include "foundation/text/CharClasses.h"
#include "platform/ServiceSlotListing.h"

#include <algorithm>

namespace {

// Stands in when no painter is set, and is declared first because the slot is built from it.
FlashPainter noPainter;
ServiceSlot<FlashPainter> painterSlot =
    ServiceSlot<FlashPainter>::Optional("flash painter", noPainter);

// The document flashing now, nil when none is or it was closed.
TDoc *FlashingDocument()
{
    const std::unique_ptr<TFlashEffect> &effect = FlashEffectObject();
    if (!effect || effect->Serial == 0)
        return nullptr;
    return AliveDocumentWithSerial(effect->Serial);
}

void DrawFrame(TDoc &doc, TFlash &flash)
{
    TFlashEffect &effect = *FlashEffectObject();
    // The size is computed from the state before it advances, and has to be in the effect before
    // the painter runs.
    effect.FrameSize = FlashFrameSize(flash.Format[caSize], flash.State);
    GetFlashPainter().DrawFrame(doc, flash, effect);
    flash.LastFrame = ViewMarksTick();
    ++flash.State;
}

// State 3: this document becomes the flashing one.
void StartFrames(TDoc &doc)
{
    std::unique_ptr<TFlashEffect> &effect = FlashEffectObject();
    if (!effect)
        effect = std::make_unique<TFlashEffect>();
    // The other flash must end before the serial is overwritten, as the serial is the only way to
    // find its document.
    if (TDoc *other = FlashingDocument(); other && other != &doc)
        EndFlash(*other);
    effect->Serial = doc.SerialNumber();
}

} // namespace

ServiceSlot<FlashPainter> &FlashPainterSlot()
{
    return painterSlot;
}
QM_LIST_SLOT(FlashPainterSlot)

FlashPainter &GetFlashPainter()
{
    return painterSlot.Get();
}

int32_t FlashFrameSize(int32_t size, int32_t state)
{
    // Each state takes off one step. At size 240 the step is 240 / 11 = 21, so three states before
    // fsEnding give 303, and fsEnding gives 240. The step is at least 20, but at most five times
    // the size, which matters below size 4.
    return size + (fsEnding - state) * std::min(5 * size, std::max(20, size / 11));
}

bool FlashTypingOn()
{
    return (GetDocumentSettings().Options().FlagsDOff & kFlagsDOffFlashTyping) != 0;
}

void ArmFlash(TDoc &doc, char16_t ch)
{
    // A blank arms nothing, yet still ends a flash that is running.
    EndFlash(doc);
    if (!IsBlankChar(ch))
        ViewMarksOf(doc).Flash.State = fsArmed;
}

void NoteFlashPosition(TDoc &doc, const TTextPos &pos)
{
    TFlash &flash = ViewMarksOf(doc).Flash;
    // Only the first position after arming counts; later calls find another state.
    if (flash.State != fsArmed)
        return;
    flash.Pos = pos;
    flash.State = fsPositioned;
}

void PlaceTypedFlash(TDoc &doc)
{
    TFlash &flash = ViewMarksOf(doc).Flash;
    if (flash.State == fsPositioned && GetFlashPainter().PlaceFlash(doc, flash))
        flash.State = fsRecorded;
    // No position was noted or the painter refused it. Later states are left alone, so a running
    // flash goes on.
    if (flash.State == fsArmed || flash.State == fsPositioned)
        flash.State = fsIdle;
}

void PaintFlashFrame(TDoc &doc)
{
    TFlash &flash = ViewMarksOf(doc).Flash;
    if (flash.State < fsRecorded)
        return;
    // The first frame is drawn without a wait, since LastFrame does not yet belong to this flash.
    if (flash.State == fsRecorded) {
        StartFrames(doc);
        DrawFrame(doc, flash);
        return;
    }
    if (ViewMarksTicksSince(flash.LastFrame) < kFlashFrameMs)
        return;
    // No frame is drawn for fsEnding: the last one is a step above the real size, 261 for 240, and
    // the repaint then shows the plain text.
    if (flash.State >= fsEnding)
        EndFlash(doc);
    else
        DrawFrame(doc, flash);
}

void EndFlash(TDoc &doc)
{
    TFlash &flash = ViewMarksOf(doc).Flash;
    // Before the first frame nothing has been drawn, so there is nothing to repaint.
    if (flash.State < fsFirstFrame)
        return;
    flash.State = fsIdle;
    GetFlashPainter().RepaintFlashArea(doc, flash);
    // Cleared only if it is this document's, so that ending one flash does not stop another
    // document's.
    if (FlashEffectObject() && FlashEffectObject()->Serial == doc.SerialNumber())
        FlashEffectObject()->Serial = 0;
}
