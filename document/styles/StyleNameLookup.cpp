/*
 * Maps built-in style names to ids through two case-blind tables, one of display names and one of
 * canonical names. Both live in one shared object that the first lookup builds on demand. Display
 * names come from the UI texts, so the tables must be rebuilt when those change.
 */
#include "document/styles/StyleNameLookup.h"

#include "document/NameLookup.h"
#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <memory>

namespace {

struct StyleLookups
{
    NameLookup display;
    NameLookup canonical;
};

std::unique_ptr<StyleLookups> &Lookups()
{
    static std::unique_ptr<StyleLookups> lookups;
    return lookups;
}

// A display name the catalogue lacks is the canonical name.
std::string_view DisplayName(TBuiltInStyleId id)
{
    // Built-in ids are offsets from kTextNormal, so the catalogue must keep these texts in id
    // order.
    const std::string_view text = GetUIText(kTextNormal + id);
    return text.empty() ? BuiltInStyleName(id) : text;
}

NameLookup BuildLookup(std::string_view (*name)(TBuiltInStyleId))
{
    std::vector<std::pair<WideString, int32_t>> entries;
    for (TBuiltInStyleId id = 0; id < kBuiltInStyleCount; ++id)
        entries.emplace_back(platform::Utf8ToWide(name(id)), id);
    return NameLookup(NameLookup::Case::Ignore, std::move(entries));
}

const StyleLookups &Current()
{
    if (!Lookups())
        BuildStyleNameLookups();
    return *Lookups();
}

} // namespace

void BuildStyleNameLookups()
{
    // Replaces the whole object, so a reference obtained from Current() ends here.
    Lookups() = std::make_unique<StyleLookups>(StyleLookups{
        BuildLookup(DisplayName),
        BuildLookup([](TBuiltInStyleId id) { return std::string_view(BuiltInStyleName(id)); }),
    });
}

TBuiltInStyleId StyleIdFromDisplayName(std::u16string_view name)
{
    return Current().display.Find(name);
}

TBuiltInStyleId StyleIdFromCanonicalName(std::u16string_view name)
{
    return Current().canonical.Find(name);
}
