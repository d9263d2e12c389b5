/*
 * Builds the picture filter from a table of names and patterns, one entry per row, with an
 * optional closing entry for all types.
 */
#include "services/files/FileTypes.h"

#include <array>
#include <string_view>

namespace {

struct PictureTypeRow
{
    std::string_view filterName;
    std::string_view pattern;
};

constexpr std::array<PictureTypeRow, 7> kPictureTypes = {{
    {"Bitmaps", "bmp"},
    {"Enhanced Metafiles", "emf"},
    {"Metafiles", "wmf"},
    {"JPEG images", "jpg;*.jpeg"},
    {"GIF images", "gif"},
    {"PNG images", "png"},
    {"SVG images", "svg"},
}};

constexpr std::string_view kAllPictureTypes =
    "All Picture Types|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg;*.gif;*.png;*.svg|All Files (*.*)|*.*";

} // namespace

AnsiString BuildPictureFilter(bool includeSvg, bool addAllTypes)
{
    AnsiString filter;
    // Leaving out SVG drops the last row, so the SVG row must stay last.
    const size_t count = includeSvg ? kPictureTypes.size() : kPictureTypes.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const PictureTypeRow &row = kPictureTypes[i];
        // A pattern brings its own further "*.": "jpg;*.jpeg" becomes "JPEG images
        // (*.jpg;*.jpeg)|*.jpg;*.jpeg|".
        filter.append(row.filterName).append(" (*.").append(row.pattern).append(")|*.");
        filter.append(row.pattern).append("|");
    }
    if (addAllTypes)
        filter += kAllPictureTypes;
    else
        filter.pop_back();
    return filter;
}
