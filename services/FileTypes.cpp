#include "services/FileTypes.h"

#include "services/FormatNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct PictureTypeRow
{
    std::u16string_view extension;
    std::string_view filterName;
    std::string_view pattern;
};

constexpr std::array<PictureTypeRow, 7> kPictureTypes = {{
    {u".bmp", "Bitmaps", "bmp"},
    {u".emf", "Enhanced Metafiles", "emf"},
    {u".wmf", "Metafiles", "wmf"},
    {u".jpg", "JPEG images", "jpg;*.jpeg"},
    {u".gif", "GIF images", "gif"},
    {u".png", "PNG images", "png"},
    {u".svg", "SVG images", "svg"},
}};

constexpr std::string_view kAllPictureTypes =
    "All Picture Types|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg;*.gif;*.png;*.svg|All Files (*.*)|*.*";

} // namespace

TPictureFileType GetPictureFileType(const WideString &fileName)
{
    const WideString extension = LowerFileExtension(fileName);
    if (extension == u".jpeg")
        return pftJpeg;
    auto it = std::find_if(kPictureTypes.begin(), kPictureTypes.end(),
                           [&](const PictureTypeRow &row) { return row.extension == extension; });
    return it == kPictureTypes.end() ? pftNone
                                     : static_cast<TPictureFileType>(it - kPictureTypes.begin());
}

bool IsPictureFileName(const WideString &fileName)
{
    return GetPictureFileType(fileName) != pftNone;
}

AnsiString BuildPictureFilter(bool includeSvg, bool addAllTypes)
{
    AnsiString filter;
    const size_t count = includeSvg ? kPictureTypes.size() : kPictureTypes.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const PictureTypeRow &row = kPictureTypes[i];
        filter.append(row.filterName).append(" (*.").append(row.pattern).append(")|*.");
        filter.append(row.pattern).append("|");
    }
    if (addAllTypes)
        filter += kAllPictureTypes;
    else
        filter.pop_back();
    return filter;
}
