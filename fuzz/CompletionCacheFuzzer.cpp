// Any bytes read as a word-completion cache; a cache that reads is written and read again.
#include "proofing/completion/CompletionCache.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const auto lists = ParseCompletionCache(bytes, 1252))
        (void)ParseCompletionCache(EncodeCompletionCache(*lists), 1252);
    return 0;
}
