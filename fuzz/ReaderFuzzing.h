#pragma once
// What the fuzz targets of document readers share: the headless program they run in, and
// a reader run over a block of exactly the input's size, so that a read past the data is
// caught.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/TLoadContext.h"
#include "foundation/MessageBox.h"
#include "foundation/UtilsStartUp.h"
#include "support/HeadlessDocumentHost.h"

#include <QGuiApplication>

#include <cstring>
#include <memory>

struct FuzzedProgram
{
    FuzzedProgram(int &argc, char **argv) : application(argc, argv)
    {
        SetMessageBoxQuiet(true);
        UtilsStartUp();
    }
    QGuiApplication application;
    HeadlessDocumentHost host;
};

inline void ReadExactBlock(const uint8_t *data, size_t size, bool (*reader)(TLoadContext &))
{
    const auto bytes = std::make_unique<uint8_t[]>(size);
    std::memcpy(bytes.get(), data, size);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Source = 1;
    TLoadContext context(*doc, options);
    context.ReadPos = bytes.get();
    context.End = context.RefillMark = bytes.get() + size;
    context.SourceExhausted = true;
    context.Par = doc->ParagraphAt(0);
    reader(context);
}
