// Any bytes read as a compiled lexicon (".zlx").
#include "proofing/CompiledLexiconFormat.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)DecodeCompiledLexicon(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
