#pragma once
// What every layout benchmark stands on: a GUI application, the service bitmap, the font
// registry, the default formats and an installed line layout engine over Context.
#include "document/TCharAttrs.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/lines/LineLayoutEngine.h"

#include "support/HeadlessApplication.h"

#include <memory>
#include <optional>

template <class Context> struct BenchLineLayout
{
    BenchLineLayout()
    {
        EnsureHeadlessApplication();
        bitmap = std::make_unique<TServiceBitmap>(256, 256);
        if (!FontManagerExists())
            CreateFontManager(bitmap->DC());
        InitDefaultCharFormats(1033, FontManager().DefaultFont());
        engine = std::make_unique<LineLayoutEngine>(bitmap->DC(), context);
        installed.emplace(*engine);
    }

    std::unique_ptr<TServiceBitmap> bitmap;
    Context context;
    std::unique_ptr<LineLayoutEngine> engine;
    std::optional<ScopedLineLayout> installed;
};
