// Any bytes read as a thesaurus, then every headword's meanings decoded.
#include "proofing/thesaurus/TThesData.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TThesData thesaurus =
        TThesData::Parse(std::string_view(reinterpret_cast<const char *>(data), size));
    for (size_t i = 0; i < thesaurus.Headwords().size(); ++i)
        (void)thesaurus.Meanings(i);
    (void)thesaurus.IndexOf(u"happy");
    return 0;
}
