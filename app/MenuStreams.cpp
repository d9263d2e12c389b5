/*
 * Holds the table of built-in menus and turns their embedded text into registered menu resources.
 * Both public functions walk the same table, so a menu added there is listed and registered
 * without further changes.
 */
#include "app/MenuStreams.h"

#include "embedded/MenuDOCBAR.h"
#include "embedded/MenuHSCRLBAR.h"
#include "embedded/MenuMAIN.h"
#include "embedded/MenuSTATBAR.h"
#include "embedded/MenuTBAR.h"
#include "embedded/MenuVSCRLBAR.h"
#include "foundation/MenuDescription.h"

#include <optional>
#include <string_view>
#include <utility>

namespace {

// Pairs each name with the function that returns its text, so the text is fetched only when a menu
// is compiled. The table is built on the first call and kept, which keeps the returned reference
// valid.
const std::vector<std::pair<std::string, std::string_view (*)()>> &MenuTexts()
{
    static const std::vector<std::pair<std::string, std::string_view (*)()>> texts = {
        {"MAIN", embedded::MenuMAIN},         {"TBAR", embedded::MenuTBAR},
        {"DOCBAR", embedded::MenuDOCBAR},     {"STATBAR", embedded::MenuSTATBAR},
        {"VSCRLBAR", embedded::MenuVSCRLBAR}, {"HSCRLBAR", embedded::MenuHSCRLBAR},
    };
    return texts;
}

} // namespace

const std::vector<std::string> &BuiltInMenuNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto &entry : MenuTexts())
            list.push_back(entry.first);
        return list;
    }();
    return names;
}

bool RegisterBuiltInMenus()
{
    // One failure does not end the loop: the remaining menus are still compiled and registered.
    bool all = true;
    for (const auto &[name, text] : MenuTexts()) {
        if (std::optional<std::string> compiled = CompileMenuText(text()))
            SetMenuResource(name, std::move(*compiled));
        else
            all = false;
    }
    return all;
}
