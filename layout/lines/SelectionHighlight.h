#pragma once
// The highlight kinds applied to the pixels of the painted bitmap once all pages are
// painted: the selection solid, the locked fragment in diagonal stripes, occurrences of
// the selected text and the find panel's hits in a checkerboard. Text under a highlight
// keeps its contrast: light backgrounds darken it, dark ones brighten it.
#include "platform/PixelGeometry.h"

#include <cstdint>

class QImage;

// The colour a kind is drawn in: the selection colour itself for hkSelection, a paler one
// (each channel at least 208) for the others. Colours are 0x00BBGGRR.
uint32_t HighlightBaseColor(uint32_t selectionColor, int32_t kind);
// Whether the pixel at q = x + y + scroll x + scroll y takes the kind's colour.
bool HighlightCoversPixel(int32_t kind, int32_t q);
// Every covered pixel of rect (clipped to the image) gets the base colour mixed with
// its own; scroll keeps the patterns fixed to the document while it scrolls.
void ApplyHighlight(QImage &image, const TRect &rect, int32_t kind, uint32_t base, TPoint scroll);
