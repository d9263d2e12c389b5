// Any bytes read as plain text: once by the reader over a block of exactly their size, so
// that a read past the data is caught, and once as a file through the loading driver,
// where the encoding is told from the bytes and the question keeps its preselected entry.
#include "ReaderFuzzing.h"

#include "files/text/PlainTextReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    ReadExactBlock(data, size, ReadPlainText);
    LoadFromFile(data, size, dfText);
    return 0;
}
