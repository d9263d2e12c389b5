// Any bytes read as RTF from memory, as the clipboard and drag and drop hand them over:
// once by the reader over a block of exactly their size, so that a read past the data
// is caught, and once through the loading driver with its post-load steps.
#include "ReaderFuzzing.h"

#include "files/rtf/RtfReader.h"

namespace {

void ReadRtfBlock(const uint8_t *data, size_t size)
{
    const auto bytes = std::make_unique<uint8_t[]>(size);
    std::memcpy(bytes.get(), data, size);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    TLoadContext context(*doc, options);
    context.ReadPos = bytes.get();
    context.End = context.RefillMark = bytes.get() + size;
    context.SourceExhausted = true;
    context.Par = doc->ParagraphAt(0);
    context.DefaultCharAttrs = DefaultCharAttrs();
    context.DefaultParAttrs = DefaultParAttrs();
    ReadRtf(context);
}

void LoadFromMemory(const uint8_t *data, size_t size)
{
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(data, static_cast<int32_t>(size));
    // What matters is that the load ends; whether it read the bytes is theirs to say.
    static_cast<void>(LoadDocument(*doc, options));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    ReadRtfBlock(data, size);
    LoadFromMemory(data, size);
    return 0;
}
