#include "files/write/WriteFontTable.h"

#include "files/text/TextEncodings.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/StringTypes.h"
#include "platform/fonts/FontFaces.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr uint16_t kEndOfTable = 0;
constexpr uint16_t kNextPage = 0xFFFF;
constexpr size_t kMaxFaceBytes = 33;
// Character runs name fonts by 9-bit numbers; entries beyond cannot be used, and the
// program-wide font registry never shrinks.
constexpr size_t kMaxWriteFonts = 512;

struct SuffixCodePage
{
    std::string_view suffix;
    int32_t codePage;
};
constexpr std::array<SuffixCodePage, 5> kSuffixCodePages = {{
    {" Baltic", 1257},
    {" Tur", 1254},
    {" Greek", 1253},
    {" Cyr", 1251},
    {" CE", 1250},
}};

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The face name stored from offset: up to its NUL, at most 33 bytes, and never past the
// entry's own length.
std::string_view FaceNameAt(const WriteFileImage &image, size_t offset, size_t entryLeft)
{
    const std::string_view bytes = image.Bytes(offset, std::min(entryLeft, kMaxFaceBytes));
    return bytes.substr(0, bytes.find('\0'));
}

ObjectHandle RegisteredFace(std::string_view name)
{
    if (!FontManagerExists())
        return kNoHandle;
    // Face names are stored in the Western code page whatever script the face is for.
    const std::array<char16_t, 256> &western = CodePageDecodeTable(teWestern);
    WideString face;
    for (const char c : name)
        face += western[static_cast<uint8_t>(c)];
    return FontManager().GetFont(face, platform::kDefaultCharSet);
}

} // namespace

int32_t WriteFontCodePage(std::string_view faceName)
{
    for (const SuffixCodePage &entry : kSuffixCodePages)
        if (EndsWithIgnoringCase(faceName, entry.suffix))
            return entry.codePage;
    return kWriteDefaultCodePage;
}

std::vector<WriteFont> ReadWriteFontTable(const WriteFileImage &image, uint32_t pnFfntb,
                                          uint32_t pnMac)
{
    std::vector<WriteFont> fonts;
    if (pnFfntb >= pnMac)
        return fonts;
    const size_t kCountSize = 2;
    size_t offset = size_t{pnFfntb} * kWritePageSize + kCountSize;
    while (fonts.size() < kMaxWriteFonts) {
        const uint16_t cbFfn = image.Word(offset);
        if (cbFfn == kEndOfTable)
            break;
        if (cbFfn == kNextPage) {
            offset = (offset / kWritePageSize + 1) * kWritePageSize;
            continue;
        }
        // The family byte comes before the name and is not used.
        const std::string_view name = FaceNameAt(image, offset + 3, cbFfn - 1u);
        fonts.push_back({RegisteredFace(name), WriteFontCodePage(name)});
        offset += 2 + size_t{cbFfn};
    }
    return fonts;
}
