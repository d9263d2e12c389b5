/*
 * Maps shape property numbers to names and back, and tells what value an absent property counts
 * as. One constant table is the source: number lookups scan it, while name lookups use an index
 * built from it on first use. The picture flags are bits of a single property, so they have their
 * own small table and search. A new property needs an entry in the table and a matching
 * kShapePropertyCount.
 */
#include "document/shapes/ShapePropertyNames.h"

#include "document/NameLookup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Marks a property with no value when absent. ShapePropertyDefault also returns it for numbers not
// in the table, so the two cases look alike to a caller.
constexpr int32_t kNoDefault = INT32_MIN;
// 180 twips in EMU.
constexpr int32_t kDefaultSideWrapDistance = 114305;

struct PropertyInfo
{
    const char *name;
    int32_t number;
    int32_t absentValue;
};

// In ascending number order.
constexpr PropertyInfo kProperties[kShapePropertyCount] = {
    {"shapeType", 1, kNoDefault},
    {"fLockAspectRatio", 120, 0},
    {"pib", 260, kNoDefault},
    {"pictureContrast", 264, 0x10000},
    {"pictureBrightness", 265, 0},
    {"fillColor", 385, 0xFFFFFF},
    {"fFilled", 443, kNoDefault},
    {"fLine", 508, kNoDefault},
    {"pWrapPolygonVertices", 899, kNoDefault},
    {"dxWrapDistLeft", 900, kDefaultSideWrapDistance},
    {"dyWrapDistTop", 901, 0},
    {"dxWrapDistRight", 902, kDefaultSideWrapDistance},
    {"dyWrapDistBottom", 903, 0},
    {"posh", 911, 0},
    {"posrelh", 912, 2},
    {"posv", 913, 0},
    {"posrelv", 914, 2},
    {"pctHR", 915, kNoDefault},
    {"alignHR", 916, 0},
    {"dxHeightHR", 917, kNoDefault},
    {"dxWidthHR", 918, kNoDefault},
    {"fLayoutInCell", 944, 1},
    {"fStandardHR", 946, kNoDefault},
    {"fNoshadeHR", 947, kNoDefault},
    {"fHorizRule", 948, kNoDefault},
    {"fBehindDocument", 954, 0},
};

struct SortedNames
{
    NameLookup lookup;
    // Kept in the order of the lookup's entries, which need not be the number order of
    // kProperties.
    std::vector<ShapePropertyName> names;
};

const SortedNames &Names()
{
    // Built once, on the first call, and kept until the program ends, so spans handed out by
    // ShapePropertyNames stay valid.
    static const SortedNames sorted = [] {
        std::vector<std::pair<WideString, int32_t>> entries;
        for (const PropertyInfo &p : kProperties)
            entries.emplace_back(
                WideString(p.name, p.name + std::char_traits<char>::length(p.name)), p.number);
        SortedNames s{NameLookup(NameLookup::Case::Ignore, std::move(entries)), {}};
        for (const auto &[name, number] : s.lookup.Entries()) {
            // The search cannot fail, since each number in the lookup came from this same table;
            // that is why the result is used without a check.
            const auto p =
                std::find_if(std::begin(kProperties), std::end(kProperties),
                             [n = number](const PropertyInfo &i) { return i.number == n; });
            s.names.push_back({p->name, number});
        }
        return s;
    }();
    return sorted;
}

char16_t FoldAscii(char16_t c)
{
    // Folds only A to Z, so matching does not depend on the locale.
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool SameNameCaseBlind(std::u16string_view a, std::string_view b)
{
    // Both ends are given, so lengths must match too: "pictureGra" does not match "pictureGray".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char y) {
        // The cast through unsigned char keeps a byte above 127 from being sign-extended into a
        // different character.
        return FoldAscii(x) == FoldAscii(char16_t(static_cast<unsigned char>(y)));
    });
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

std::string_view ShapePropertyNameOf(int32_t number)
{
    const auto p = std::find_if(std::begin(kProperties), std::end(kProperties),
                                [number](const PropertyInfo &i) { return i.number == number; });
    // An unknown number gives an empty name.
    return p == std::end(kProperties) ? std::string_view() : std::string_view(p->name);
}

std::span<const ShapeFlagName> ShapeFlagNames()
{
    // Static, because the returned span, and the pointers ShapeFlagFromName takes from it, outlive
    // the call.
    static constexpr ShapeFlagName flags[] = {
        {"pictureBiLevel", kSpPictureFlags, kPictureBiLevelBit},
        {"pictureGray", kSpPictureFlags, kPictureGrayBit},
    };
    return flags;
}

const ShapeFlagName *ShapeFlagFromName(std::u16string_view name)
{
    const auto flags = ShapeFlagNames();
    const auto p = std::find_if(flags.begin(), flags.end(), [name](const ShapeFlagName &f) {
        return SameNameCaseBlind(name, f.name);
    });
    return p == flags.end() ? nullptr : &*p;
}

int32_t ShapePropertyDefault(int32_t number)
{
    // Absent picture flags read as 0, meaning every bit is off.
    if (number == kSpPictureFlags)
        return 0;
    const auto p = std::find_if(std::begin(kProperties), std::end(kProperties),
                                [number](const PropertyInfo &i) { return i.number == number; });
    // Number 900 gives 114305, which is 180 twips, and 901 gives 0; 1 is listed without a default
    // and gives kNoDefault.
    return p == std::end(kProperties) ? kNoDefault : p->absentValue;
}
