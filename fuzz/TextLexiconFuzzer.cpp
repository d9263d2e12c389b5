// Any bytes read as a text lexicon's lines.
#include "proofing/TSpellcheckLexicon.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool dropped = false;
    (void)ParseTextLexicon(std::string_view(reinterpret_cast<const char *>(data), size), &dropped);
    return 0;
}
