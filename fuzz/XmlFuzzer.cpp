// Any bytes parsed as an XML part and the tree written back, then the written bytes parsed
// again. The first byte chooses the options, so the trimming rules, text nodes and the
// renaming of namespace prefixes all run.
#include "files/xml/TXmlPass.h"
#include "files/xml/XmlDepthError.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr TXmlNamespace kPrefixes[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
    {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
};

void ParseAndWrite(std::string_view bytes, const XmlOptions &options)
{
    TXmlPass pass;
    try {
        TXML *root = TXML::LoadFromBytes(bytes, pass.ReleaseList(), options);
        const AnsiString written = TXML::WriteToString(root, "", options);
        TXML::LoadFromBytes(written, pass.ReleaseList(), options);
    } catch (const XmlDepthError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool started = (InitXmlUnit(), true);
    static_cast<void>(started);
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const XmlOptions options{
        .TrimText = (choice & 1) != 0,
        .TextNodes = ((choice >> 1) & 1) != 0,
        .OdfSpaces = ((choice >> 2) & 1) != 0,
        .WriteLineBreaks = ((choice >> 3) & 1) != 0,
        .CustomaryPrefixes = (choice & 0x10) != 0 ? std::span<const TXmlNamespace>(kPrefixes)
                                                  : std::span<const TXmlNamespace>(),
    };
    ParseAndWrite({reinterpret_cast<const char *>(data) + 1, size - 1}, options);
    return 0;
}
