#pragma once
// The budget of decoded pictures across all open documents. Each picture adds its
// decoded size to one program-wide total while decoded; after every draw the least-drawn
// decoded picture of all documents is released when the total is over the limit, one per
// draw, so the total stays at or just above it.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <span>

class TDoc;
class TShape;

void AddDecodedPictureBytes(int64_t delta);
int64_t DecodedPictureBytes();
bool IsPictureMemoryOverLimit();

// The shape whose picture was drawn last; nullptr when none or when it was destroyed.
TShape *LastDrawnShape();
void ForgetLastDrawnShape(const TShape &shape);

// Over the documents given, releases the decoded picture with the lowest draw count other
// than drawn's. False when the caller should release drawn's own picture instead: no
// candidate, or drawn is not the shape drawn last and the candidate is drawn as often.
bool ReleaseLeastDrawnPicture(const TShape &drawn, std::span<TDoc *const> documents);

// Which documents the release looks at. Optional: the services layer installs the open
// documents of the program; the null object looks only at the drawn shape's own document.
class PictureMemoryRelease
{
public:
    virtual ~PictureMemoryRelease() = default;
    // True when the total is within the limit afterwards or another picture was released.
    virtual bool ReleasePictureMemory(const TShape &drawn) = 0;
};

ServiceSlot<PictureMemoryRelease> &PictureMemoryReleaseSlot();

// After a draw: makes room, releasing the drawn picture itself when nothing else goes,
// and notes the shape as drawn last.
void AfterPictureDrawn(TShape &drawn);
