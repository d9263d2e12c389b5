// Any bytes read as the clipboard's HTML: behind a CF_HTML header that points at them, by
// the reader over a block of exactly their size, so that a read past the data is caught,
// and as they are (their own header, if any) through the loading driver.
#include "ReaderFuzzing.h"

#include "files/html/HtmlReader.h"

#include <string>

namespace {

const std::string kHeader = "Version:0.9\r\nStartHTML:0000000035\r\n";

void LoadFromMemory(const uint8_t *data, size_t size)
{
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(data, static_cast<int32_t>(size));
    options.Format = kHtmlLoadMode;
    static_cast<void>(LoadDocument(*doc, options));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > INT32_MAX - kHeader.size())
        return 0;
    std::string input = kHeader;
    input.append(reinterpret_cast<const char *>(data), size);
    ReadExactBlock(reinterpret_cast<const uint8_t *>(input.data()), input.size(), ReadHtml);
    LoadFromMemory(data, size);
    return 0;
}
