#pragma once
// The typing flash as the document window paints it: the typed character drawn larger
// frame by frame over the painted text.
#include "document/TCharAttrs.h"
#include "foundation/Geometry.h"

#include <QFont>

#include <cstdint>

class QImage;
class TDoc;

// The font of the flashed character at the size in half points, in screen pixels.
QFont FlashFont(const TDoc &doc, const TCharAttrs &format, int32_t halfPoints);

// Draws the frame of a flash running in doc over its painted pixels (text-area pixels),
// changing none outside within.
void PaintFlashOverlay(TDoc &doc, QImage &image, const TRect &within);
