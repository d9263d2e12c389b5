/*
 * Answers questions about shape properties from one constant table of names, numbers and the
 * values that hold when a property is absent. Lookups by name go through an index built from that
 * table on first use and kept for the run; lookups of an absent value search the table directly.
 */
#include "document/ShapePropertyNames.h"

#include "document/NameLookup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Marks a property that has no value of its own when absent. ShapePropertyDefault returns the same
// number for a property the table does not list.
constexpr int32_t NoDefault = INT32_MIN;
// 180 twips in EMU.
constexpr int32_t DefaultSideWrapDistance = 114305;

struct PropertyInfo
{
    const char *name;
    int32_t number;
    int32_t absentValue;
};

// In ascending number order.
constexpr PropertyInfo Properties[ShapePropertyCount] = {
    {"shapeType", 1, NoDefault},
    {"fLockAspectRatio", 120, 0},
    {"pib", 260, NoDefault},
    {"fillColor", 385, 0xFFFFFF},
    {"fFilled", 443, NoDefault},
    {"fLine", 508, NoDefault},
    {"pWrapPolygonVertices", 899, NoDefault},
    {"dxWrapDistLeft", 900, DefaultSideWrapDistance},
    {"dyWrapDistTop", 901, 0},
    {"dxWrapDistRight", 902, DefaultSideWrapDistance},
    {"dyWrapDistBottom", 903, 0},
    {"posh", 911, 0},
    {"posrelh", 912, 2},
    {"posv", 913, 0},
    {"posrelv", 914, 2},
    {"pctHR", 915, NoDefault},
    {"alignHR", 916, 0},
    {"dxHeightHR", 917, NoDefault},
    {"dxWidthHR", 918, NoDefault},
    {"fLayoutInCell", 944, 1},
    {"fStandardHR", 946, NoDefault},
    {"fNoshadeHR", 947, NoDefault},
    {"fHorizRule", 948, NoDefault},
    {"fBehindDocument", 954, 0},
};

struct SortedNames
{
    NameLookup lookup;
    std::vector<ShapePropertyName> names;
};

// The function-local static is built by the first caller, so no start-up order has to be kept. The
// list of names follows the order of the lookup's entries, not the number order of the table.
const SortedNames &Names()
{
    static const SortedNames sorted = [] {
        std::vector<std::pair<WideString, int32_t>> entries;
        // The name is widened character by character, which holds because the names are plain
        // ASCII.
        for (const PropertyInfo &p : Properties)
            entries.emplace_back(
                WideString(p.name, p.name + std::char_traits<char>::length(p.name)), p.number);
        SortedNames s{NameLookup(NameLookup::Case::Ignore, std::move(entries)), {}};
        for (const auto &[name, number] : s.lookup.Entries()) {
            // The number came from the same table, so the search cannot fail and p can be used
            // without a check.
            const auto p =
                std::find_if(std::begin(Properties), std::end(Properties),
                             [n = number](const PropertyInfo &i) { return i.number == n; });
            s.names.push_back({p->name, number});
        }
        return s;
    }();
    return sorted;
}

} // namespace

std::span<const ShapePropertyName> ShapePropertyNames()
{
    return Names().names;
}

int32_t ShapePropertyFromName(std::u16string_view name)
{
    return Names().lookup.Find(name);
}

// For example 900 gives 114305 and 901 gives 0, while 260 and an unlisted number both give
// NoDefault.
int32_t ShapePropertyDefault(int32_t number)
{
    const auto p = std::find_if(std::begin(Properties), std::end(Properties),
                                [number](const PropertyInfo &i) { return i.number == number; });
    return p == std::end(Properties) ? NoDefault : p->absentValue;
}
