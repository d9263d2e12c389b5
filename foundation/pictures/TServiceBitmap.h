#pragma once
// The program's one off-screen 32-bit surface, a little larger than the screen. Its
// device context is the program's font-measuring context. Document windows paint
// straight into their own surfaces; the bitmap is kept for what needs a scratch surface
// of its own: measuring text, and the rulers, which compose their picture in it before
// taking a copy. User-interface thread only.
#include "foundation/pictures/PixelCanvas.h"

#include <cstdint>
#include <memory>

class TServiceBitmap : public PixelCanvas
{
public:
    // Width and height in pixels; the context draws with a transparent background.
    TServiceBitmap(int32_t width, int32_t height);
    ~TServiceBitmap();

    // Makes a new surface of the size, white, and resets the clip.
    void AllocateBitmap();

private:
    int32_t width_;
    int32_t height_;
    std::unique_ptr<QImage> image_;
    std::unique_ptr<platform::DeviceContext> dc_;
};

// The program's service bitmap: the primary screen's size plus 32 pixels each way.
// Making it also takes the screen's DPI as the program's screen DPI.
TServiceBitmap &ServiceBitmap();
bool ServiceBitmapExists();
void CreateServiceBitmap();
void DestroyServiceBitmap();
