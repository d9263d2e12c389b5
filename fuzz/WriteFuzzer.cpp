// Any bytes read as a Windows Write file: once by the reader over a block of exactly their
// size, so that a read past the data is caught, and once as a file through the loading
// driver, which detects the format from the bytes.
#include "MemoryFile.h"
#include "ReaderFuzzing.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "files/write/WriteReader.h"

#include <cstdlib>

namespace {

void LoadFromFile(const uint8_t *data, size_t size)
{
    const MemoryFile file(data, size);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = file.Path();
    options.Format = dfDetect;
    static_cast<void>(LoadDocument(*doc, options));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static FuzzedProgram program(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    ReadExactBlock(data, size, ReadWriFile);
    LoadFromFile(data, size);
    return 0;
}
