#pragma once
// What the fuzz targets of document readers share: the headless program they run in, a
// reader run over a block of exactly the input's size, so that a read past the data is
// caught, and a load of the input as a file through the loading driver.
#include "MemoryFile.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/DocumentLoader.h"
#include "files/TLoadContext.h"
#include "foundation/MessageBox.h"
#include "foundation/UtilsStartUp.h"
#include "support/HeadlessDocumentHost.h"

#include <QGuiApplication>

#include <cstdlib>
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
    // The answers the program gives the model while a file loads (shapes, fields, notes).
    DocumentEditingAnswers editing;
    ScopedDocumentEditing installedEditing{editing};
};

// For LLVMFuzzerInitialize: the program, made once, offscreen unless told otherwise. It is
// never destroyed: at exit Qt's font globals are gone before a static application would be,
// and its destructor would reach into them.
inline int StartFuzzedProgram(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto *program = new FuzzedProgram(*argc, *argv);
    (void)program;
    return 0;
}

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

inline void LoadFromFile(const uint8_t *data, size_t size, int32_t format)
{
    const MemoryFile file(data, size);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = file.Path();
    options.Format = format;
    static_cast<void>(LoadDocument(*doc, options));
}
