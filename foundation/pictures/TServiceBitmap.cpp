/*
 * Owns the program's single scratch surface and its lifetime. CreateServiceBitmap must run before
 * ServiceBitmap(), which dereferences the pointer unchecked; ServiceBitmapExists() tells whether
 * it may be called.
 */
#include "foundation/pictures/TServiceBitmap.h"

#include "foundation/ScreenUnits.h"
#include "platform/DeviceContext.h"
#include "platform/ScreenInfo.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr int32_t kScreenMargin = 32;

std::unique_ptr<TServiceBitmap> programBitmap;

} // namespace

// Sizes below 1 become 1, so the image always has at least one pixel.
TServiceBitmap::TServiceBitmap(int32_t width, int32_t height)
    : width_(std::max(1, width)), height_(std::max(1, height))
{
    AllocateBitmap();
}

TServiceBitmap::~TServiceBitmap() = default;

void TServiceBitmap::AllocateBitmap()
{
    // The context draws on the old image, so it goes first; both are new afterwards and must be
    // attached again.
    dc_.reset();
    image_ = std::make_unique<QImage>(width_, height_, QImage::Format_RGB32);
    image_->fill(Qt::white);
    dc_ = std::make_unique<platform::DeviceContext>(*image_);
    dc_->SetBackgroundMode(platform::BackgroundMode::Transparent);
    Attach(*image_, *dc_);
}

TServiceBitmap &ServiceBitmap()
{
    return *programBitmap;
}

bool ServiceBitmapExists()
{
    return programBitmap != nullptr;
}

void CreateServiceBitmap()
{
    const platform::ScreenInfo screen = platform::PrimaryScreenInfo();
    SetScreenDpi(screen.dpi);
    programBitmap = std::make_unique<TServiceBitmap>(screen.width + kScreenMargin,
                                                     screen.height + kScreenMargin);
}

void DestroyServiceBitmap()
{
    programBitmap.reset();
}
