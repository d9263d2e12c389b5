#pragma once
// The flash of a typed character: with the option on, a character just typed is drawn
// large over its place and shrinks to its own size in ten frames at least 25 ms apart,
// driven by the main window's idle step. One document flashes at a time.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;
struct TFlash;
struct TFlashEffect;

constexpr int32_t kFlashFrameMs = 25;

// The character's size (half-points) in the frame drawn in state (3 to 13): size grown
// by (14 - state) steps of min(5 × size, max(20, size / 11)).
int32_t FlashFrameSize(int32_t size, int32_t state);

// What the flash asks of the window and layout. Optional: the null object places and
// draws nothing, so that a flash ends when it is met.
class FlashPainter
{
public:
    virtual ~FlashPainter() = default;
    // Fills in the character's rectangle, origin, format and colour from layout; false
    // when the character is not shown.
    virtual bool PlaceFlash(TDoc &, TFlash &) { return false; }
    // Shows the frame of the effect's size: the document's own pixels under the flash
    // rectangle and, when it fits there, the character at that size.
    virtual void DrawFrame(TDoc &, const TFlash &, const TFlashEffect &) {}
    // Repaints the document inside the flash rectangle alone.
    virtual void RepaintFlashArea(TDoc &, const TFlash &) {}
};

ServiceSlot<FlashPainter> &FlashPainterSlot();
FlashPainter &GetFlashPainter();

// Whether typed characters flash ("General" "FlagsDOff" bit 13).
bool FlashTypingOn();
// A character is about to be typed: a running flash ends, and one is armed for a
// character that is no space.
void ArmFlash(TDoc &doc, char16_t ch);
// The armed flash's character landed at pos (the insertion's record).
void NoteFlashPosition(TDoc &doc, const TTextPos &pos);
// After the keystroke: the character is placed on the window for the frames to come
// (here rather than while its line is painted, as painting follows later), and a flash
// armed or positioned but not placed is forgotten.
void PlaceTypedFlash(TDoc &doc);
// TDoc.PaintFlashFrame: the idle step's frame.
void PaintFlashFrame(TDoc &doc);
// TDoc.EndFlash: only once frames were drawn.
void EndFlash(TDoc &doc);
