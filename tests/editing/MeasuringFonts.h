#pragma once
// The real font manager measuring in an off-screen context at 96 DPI, for editing tests
// that name fonts or lay lines out; the default formats use its default font until
// ReleaseMeasuringFonts.
#include "document/TCharAttrs.h"
#include "foundation/ScreenUnits.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/DeviceContext.h"
#include "tests/support/GuiApp.h"

#include <QImage>

inline platform::DeviceContext &MeasuringContext()
{
    static auto *context = new platform::DeviceContext(*new QImage(64, 64, QImage::Format_RGB32));
    return *context;
}

inline void EnsureMeasuringFonts()
{
    EnsureGuiApp();
    SetScreenDpi(96);
    if (!FontManagerExists())
        CreateFontManager(MeasuringContext());
    InitDefaultCharFormats(1033, FontManager().DefaultFont());
}

// Later suites in the same process expect the formats of a program not yet started.
inline void ReleaseMeasuringFonts()
{
    InitDefaultCharFormats(1033, 0);
}
