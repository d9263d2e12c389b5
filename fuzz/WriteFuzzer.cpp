// Any bytes read as a Windows Write file: once by the reader over a block of exactly their
// size, so that a read past the data is caught, and once as a file through the loading
// driver, which detects the format from the bytes.
#include "ReaderFuzzing.h"

#include "files/write/WriteReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    ReadExactBlock(data, size, ReadWriFile);
    LoadFromFile(data, size, dfDetect);
    return 0;
}
