// Any bytes read as plain text: once by the reader over a block of exactly their size, so
// that a read past the data is caught, and once as a file through the loading driver,
// where the encoding is told from the bytes and the question keeps its preselected entry.
#include "MemoryFile.h"
#include "ReaderFuzzing.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "files/text/PlainTextReader.h"
#include "files/text/TextEncodingChoice.h"

#include <cstdlib>

namespace {

void LoadFromFile(const uint8_t *data, size_t size)
{
    const MemoryFile file(data, size);
    ForgetTextEncodingChoice();
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = file.Path();
    options.Format = dfText;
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
    ReadExactBlock(data, size, ReadPlainText);
    LoadFromFile(data, size);
    return 0;
}
