#pragma once
// One page painted alone into a picture of its own size at the document's zoom, as the
// window would show it without selection: the developers' look at layout and painting.
#include <cstdint>

class QImage;
class TDoc;

// Paginates as far as the page and paints it into image (page pixel size, RGB32).
// False when the document has no such page.
bool PaintPageImage(TDoc &doc, int32_t pageIndex, QImage &image);
