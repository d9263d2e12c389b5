// Any bytes read as each text member of an interface language pack: the catalogue texts
// ("General.txt"), a menu in text form (compiled, then read back as the menus read it)
// and a replacement table of command names, hints or events.
#include "foundation/MenuDescription.h"
#include "foundation/text/GeneralTextParser.h"
#include "foundation/text/PackedTextTable.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    ParseGeneralText(file, [](int32_t id) { return id % 2 == 0; });
    if (const auto menu = CompileMenuText(file))
        MenuItemsFromData(*menu);
    MenuItemsFromData(file);
    ParseLocalizedTextTable(file);
    return 0;
}
