/*
 * Checks that an address is http or https, picks a harmless extension for a temporary file name
 * and fetches the picture into that file. The download runs silently, without a progress display
 * and with the smaller size limit for pictures, and a failure of any kind comes back as nullopt.
 */
#include "foundation/archives/PictureDownload.h"

#include "foundation/TempFiles.h"
#include "foundation/archives/DownloadFile.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t kMaxExtensionLength = 5;

bool IsWebAddress(const AnsiString &url)
{
    // Without "://" this takes the whole text as the scheme; the npos test below refuses it.
    AnsiString scheme = url.substr(0, url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return url.find("://") != AnsiString::npos && (scheme == "http" || scheme == "https");
}

// ".png" from ".../a.png?size=2"; ".tmp" when the last part has no plain extension.
WideString SafeExtension(const AnsiString &url)
{
    // The query goes first, since it may hold slashes and dots of its own.
    const AnsiString path = url.substr(0, url.find_first_of("?#"));
    // With no slash rfind gives npos, and npos + 1 is 0, so the whole path is taken.
    const AnsiString last = path.substr(path.rfind('/') + 1);
    const size_t dot = last.rfind('.');
    const AnsiString extension = dot == AnsiString::npos ? AnsiString() : last.substr(dot + 1);
    // Only a short run of letters and digits passes, so no separator or other special character
    // from the address reaches the file name.
    const bool plain = !extension.empty() && extension.size() <= kMaxExtensionLength &&
                       std::all_of(extension.begin(), extension.end(),
                                   [](unsigned char c) { return std::isalnum(c) != 0; });
    return platform::Utf8ToWide("." + (plain ? extension : AnsiString("tmp")));
}

} // namespace

std::optional<WideString> DownloadPictureToTempFile(const AnsiString &url)
{
    if (!IsWebAddress(url))
        return std::nullopt;
    const WideString target = MakeTempFileName(SafeExtension(url));
    TDownloadLimits limits;
    limits.maxBytes = kMaxPictureDownloadBytes;
    if (!DownloadUrl(url, target, nullptr, doSilent, limits))
        return std::nullopt;
    return target;
}
