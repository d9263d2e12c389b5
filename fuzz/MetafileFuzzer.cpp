// Any bytes played as a metafile (EMF or WMF, told apart by their header) onto a small
// bitmap; a picture that plays is turned into a WMF, which must play too.
#include "foundation/pictures/MetafilePlayer.h"
#include "foundation/pictures/MetafileWriter.h"
#include "platform/DeviceContext.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: at exit Qt's font cache is gone before a static application would be.
    static auto *app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr int kDrawSize = 64;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    (void)ReadMetafileHeader(bytes);
    QImage image(kDrawSize, kDrawSize, QImage::Format_RGB32);
    platform::DeviceContext dc(image);
    if (!PlayMetafile(bytes, dc, {0, 0, kDrawSize, kDrawSize}))
        return 0;
    constexpr int kWmfSize = 16;
    const auto wmf = EnhancedToWindowsMetafile(bytes, kWmfSize, kWmfSize, false);
    if (!wmf || !PlayMetafile(*wmf, dc, {0, 0, kDrawSize, kDrawSize}))
        abort();
    return 0;
}
