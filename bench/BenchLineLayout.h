#pragma once
// What every layout benchmark stands on: a GUI application, the service bitmap, the font
// registry, the default formats and an installed line layout engine over Context.
#include "document/TCharAttrs.h"
#include "foundation/TFontManager.h"
#include "foundation/TServiceBitmap.h"
#include "layout/LineLayoutEngine.h"

#include <QGuiApplication>

#include <memory>

template <class Context> struct BenchLineLayout
{
    BenchLineLayout()
    {
        static int argc = 1;
        static char name[] = "quillmar_bench";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
        bitmap = std::make_unique<TServiceBitmap>(256, 256);
        if (!FontManagerExists())
            CreateFontManager(bitmap->DC());
        InitDefaultCharFormats(1033, FontManager().DefaultFont());
        engine = std::make_unique<LineLayoutEngine>(bitmap->DC(), context);
        InstallLineLayout(engine.get());
    }

    std::unique_ptr<TServiceBitmap> bitmap;
    Context context;
    std::unique_ptr<LineLayoutEngine> engine;
};
