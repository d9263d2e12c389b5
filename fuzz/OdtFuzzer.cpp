// Any bytes loaded as a file through the loading driver with the ODT reader registered:
// detected as a package, or given as ODT.
#include "ReaderFuzzing.h"

#include "wordformats/WordFormatReaders.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    RegisterWordFormatReaders();
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LoadFromFile(data, size, dfDetect);
    LoadFromFile(data, size, dfOdt);
    return 0;
}
