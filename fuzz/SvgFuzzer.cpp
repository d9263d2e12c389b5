// Any bytes read as an SVG picture and drawn at a small size.
#include "platform/SvgDocument.h"

#include <QGuiApplication>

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
    const auto svg =
        platform::SvgDocument::Parse(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!svg)
        return 0;
    QImage image(kDrawSize, kDrawSize, QImage::Format_RGB32);
    svg->Render(image);
    return 0;
}
