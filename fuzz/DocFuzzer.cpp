// Any bytes read as a DOC file: as a file through the loading driver, which detects the
// storage, and as a memory block given as DOC, which the reader opens itself.
#include "ReaderFuzzing.h"

#include "wordformats/WordFormatReaders.h"
#include "wordformats/doc/WordFormatDefaults.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    RegisterWordFormatReaders();
    const int started = StartFuzzedProgram(argc, argv);
    InitWordFormatDefaults();
    return started;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    LoadFromFile(data, size, dfDetect);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(data, static_cast<int32_t>(size));
    options.Format = dfDoc;
    static_cast<void>(LoadDocument(*doc, options));
    return 0;
}
