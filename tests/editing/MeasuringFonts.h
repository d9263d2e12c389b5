#pragma once
// The real font manager measuring in an off-screen context at 96 DPI, for editing tests
// that name fonts or lay lines out; the default formats use its default font until
// ReleaseMeasuringFonts.
#include "document/TCharAttrs.h"
#include "foundation/ScreenUnits.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/DeviceContext.h"
#include "tests/support/FontManagerLease.h"
#include "tests/support/GuiApp.h"

#include <QImage>

inline platform::DeviceContext &MeasuringContext()
{
    static auto *context = new platform::DeviceContext(*new QImage(64, 64, QImage::Format_RGB32));
    return *context;
}

inline FontManagerLease &MeasuringFontManagerLease()
{
    static FontManagerLease lease;
    return lease;
}

// The font manager alone, for suites that keep the default formats without a font.
inline void EnsureMeasuringFontManager()
{
    EnsureGuiApp();
    SetScreenDpi(96);
    MeasuringFontManagerLease().Ensure(MeasuringContext());
}

// Later suites in the same process expect a program not yet started: no font manager
// when it was made here.
inline void ReleaseMeasuringFontManager()
{
    MeasuringFontManagerLease().Release();
}

inline void EnsureMeasuringFonts()
{
    EnsureMeasuringFontManager();
    InitDefaultCharFormats(1033, FontManager().DefaultFont());
}

// The default formats without a font again, and the font manager released.
inline void ReleaseMeasuringFonts()
{
    InitDefaultCharFormats(1033, 0);
    ReleaseMeasuringFontManager();
}
