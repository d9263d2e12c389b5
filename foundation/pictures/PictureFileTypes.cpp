/*
 * Maps picture types to file extensions and back, and recognises PNG, GIF and JPEG by their first
 * bytes. Content wins over the name, which decides when no signature matches.
 */
#include "foundation/pictures/PictureFileTypes.h"

#include "foundation/FolderPaths.h"

#include <algorithm>
#include <array>

namespace {

// Ordered as pftBmp to pftSvg: a type is used as the index, and a found index is cast back to a
// type.
constexpr std::array<std::u16string_view, 7> kExtensions = {
    u".bmp", u".emf", u".wmf", u".jpg", u".gif", u".png", u".svg",
};

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kJpegMarkerOffset = 6;

// The offset is cut to the size of the head because substr throws beyond the end; a short head
// then gives an empty view that matches neither word.
bool IsJpegStart(std::string_view head)
{
    return head.starts_with("\xFF\xD8\xFF\xDB") || head.starts_with("\xFF\xD8\xFF\xEE") ||
           head.substr(std::min(head.size(), kJpegMarkerOffset)).starts_with("JFIF") ||
           head.substr(std::min(head.size(), kJpegMarkerOffset)).starts_with("Exif");
}

} // namespace

std::u16string_view PictureFileTypeExtension(int32_t type)
{
    return type >= pftBmp && type <= pftSvg ? kExtensions[size_t(type)] : std::u16string_view();
}

TPictureFileType GetPictureFileType(const WideString &fileName)
{
    const WideString extension = LowerFileExtension(fileName);
    if (extension == u".jpeg")
        return pftJpeg;
    auto it = std::find(kExtensions.begin(), kExtensions.end(), extension);
    return it == kExtensions.end() ? pftNone
                                   : static_cast<TPictureFileType>(it - kExtensions.begin());
}

bool IsPictureFileName(const WideString &fileName)
{
    return GetPictureFileType(fileName) != pftNone;
}

TPictureFileType DetectPictureFileType(std::string_view head, const WideString &fileName)
{
    if (head.starts_with(kPngSignature))
        return pftPng;
    if (head.starts_with("GIF"))
        return pftGif;
    if (IsJpegStart(head))
        return pftJpeg;
    return GetPictureFileType(fileName);
}
