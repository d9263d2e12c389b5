// Any bytes parsed as an XML part and the tree written back, then the written bytes parsed
// again. The first byte chooses the switches, so the trimming rules, text nodes and the
// renaming of namespace prefixes all run.
#include "files/xml/TXmlPass.h"
#include "files/xml/XmlDepthError.h"
#include "files/xml/XmlSwitches.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr TXmlNamespace kPrefixes[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
    {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
};

void ParseAndWrite(std::string_view bytes)
{
    TXmlPass pass;
    try {
        TXML *root = TXML::LoadFromBytes(bytes, pass.ReleaseList());
        const AnsiString written = TXML::WriteToString(root, "");
        TXML::LoadFromBytes(written, pass.ReleaseList());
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
    const uint8_t switches = data[0];
    ScopedXmlSwitch trim(XmlTrimText, switches & 1);
    ScopedXmlSwitch nodes(XmlTextNodes, (switches >> 1) & 1);
    ScopedXmlSwitch odf(XmlOdfSpaces, (switches >> 2) & 1);
    ScopedXmlSwitch lineBreaks(XmlWriteLineBreaks, (switches >> 3) & 1);
    if (switches & 0x10)
        XmlCustomaryPrefixes = kPrefixes;
    ParseAndWrite({reinterpret_cast<const char *>(data) + 1, size - 1});
    XmlCustomaryPrefixes = {};
    return 0;
}
