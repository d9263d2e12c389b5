// Any bytes read as a hyphenation pattern file, then a few words hyphenated with it, so
// the minimum lines, the pattern index and the wildcard matching all run.
#include "proofing/hyphenation/HyphPatternFile.h"
#include "proofing/hyphenation/TLangHyphData.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TLangHyphData language(1033);
    language.ReadPatterns(
        DecodePatternFile(std::string_view(reinterpret_cast<const char *>(data), size)));
    std::vector<int32_t> points;
    for (std::u16string_view word : {u"hyphenation", u"a", u"abcdefghijklmnopqrstuvwxyz"})
        language.GetHyphenPoints(word, points);
    return 0;
}
