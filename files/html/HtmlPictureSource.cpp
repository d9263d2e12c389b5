/*
 * Finds the picture an HTML image element refers to and makes it available as a local file.
 * HtmlPictureSourceOf first chooses one address from srcset and src; HtmlPictureFile then turns
 * that address into a file, by decoding a data: address, accepting a local file or downloading.
 * The flag in the result is true for files created on the way and false for a picture that was
 * already on disk. An empty result means that the picture can't be had.
 */
#include "files/html/HtmlPictureSource.h"

#include "files/PictureDownloads.h"
#include "files/html/HtmlTagList.h"
#include "files/html/WebPageExport.h"
#include "foundation/FileFacts.h"
#include "foundation/TempFiles.h"
#include "foundation/text/TextConversions.h"
#include "platform/Unicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <charconv>
#include <vector>

namespace {

// ".svg" for "data:image/svg+xml;base64,...": the picture's type is recognised by its
// first bytes, or else by the file's extension.
WideString DataFileExtension(std::u16string_view source)
{
    static constexpr std::pair<std::u16string_view, std::u16string_view> kinds[] = {
        {u"data:image/png;", u".png"}, {u"data:image/jpeg;", u".jpg"},
        {u"data:image/gif;", u".gif"}, {u"data:image/svg+xml;", u".svg"},
        {u"data:image/bmp;", u".bmp"},
    };
    // Only the part before the first comma is lowered and compared, which spares copying the
    // picture data. Without a comma, find gives npos and the whole text is taken.
    const std::u16string lower = LowerAscii(source.substr(0, source.find(u',')));
    for (const auto &[prefix, extension] : kinds)
        if (lower.starts_with(prefix))
            return WideString(extension);
    return u".tmp";
}

std::optional<THtmlPictureFile> DataFile(const WideString &source)
{
    static constexpr std::u16string_view marker = u";base64,";
    const size_t at = source.find(marker);
    // Data addresses in other encodings than base64 are not read.
    if (at == WideString::npos)
        return std::nullopt;
    AnsiString bytes = platform::WideToUtf8(std::u16string_view(source).substr(at + marker.size()));
    Base64DecodeInPlace(bytes);
    if (bytes.empty())
        return std::nullopt;
    THtmlPictureFile file{MakeTempFileName(DataFileExtension(source)), true};
    if (!SaveTextToFile(file.Path, bytes)) {
        // A failed save may leave a partial file behind, so it is removed here.
        QFile::remove(QString::fromStdU16String(file.Path));
        return std::nullopt;
    }
    return file;
}

// The picture's local path when it lies in the page's folder or below it.
std::optional<THtmlPictureFile> LocalPictureInPageFolder(const QUrl &picture, const QUrl &page)
{
    // Canonical paths have links and ".." resolved and are empty for what doesn't exist, so
    // "../other/a.png" is judged by where it really leads.
    const QString folder = QFileInfo(page.toLocalFile()).absoluteDir().canonicalPath();
    const QString path = QFileInfo(picture.toLocalFile()).canonicalFilePath();
    // The added slash keeps a sibling folder from matching: "/site2/a.png" starts with "/site" but
    // not with "/site/".
    if (folder.isEmpty() || path.isEmpty() || !path.startsWith(folder + u'/'))
        return std::nullopt;
    return THtmlPictureFile{path.toStdU16String(), false};
}

std::optional<THtmlPictureFile> Downloaded(const QUrl &address)
{
    const WideString file = DownloadPicture(address.toString().toStdU16String());
    if (file.empty())
        return std::nullopt;
    return THtmlPictureFile{file, true};
}

// The whole-number descriptor of a candidate ("2x", "640w"); none when fractional or
// missing.
std::optional<int64_t> Descriptor(std::u16string_view candidate, std::u16string_view &url)
{
    // The last space separates address and descriptor. The url is set even when no descriptor is
    // returned.
    const size_t space = candidate.rfind(u' ');
    if (space == std::u16string_view::npos) {
        url = candidate;
        return std::nullopt;
    }
    url = candidate.substr(0, space);
    const std::u16string_view descriptor = candidate.substr(space + 1);
    if (descriptor.size() < 2)
        return std::nullopt;
    // The last character is dropped as the unit without looking at it, so "2x" gives 2 and "640w"
    // gives 640. "1.5x" leaves "1.5", which is not read to its end and gives none.
    const AnsiString digits = platform::WideToUtf8(descriptor.substr(0, descriptor.size() - 1));
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The parts are views into set, so its text has to outlive them.
std::vector<std::u16string_view> Candidates(std::u16string_view set)
{
    auto split = [set](std::u16string_view separator) {
        std::vector<std::u16string_view> parts;
        size_t start = 0;
        for (size_t at; (at = set.find(separator, start)) != std::u16string_view::npos;
             start = at + separator.size())
            parts.push_back(set.substr(start, at - start));
        parts.push_back(set.substr(start));
        return parts;
    };
    // Comma with space is tried first because addresses may themselves contain commas. Only when
    // that finds no split does a bare comma separate.
    std::vector<std::u16string_view> parts = split(u", ");
    return parts.size() == 1 ? split(u",") : parts;
}

} // namespace

WideString HtmlPictureSourceOf(const WideString *srcset, const WideString *src)
{
    if (srcset) {
        std::optional<int64_t> best;
        std::u16string_view bestUrl;
        for (std::u16string_view candidate : Candidates(*srcset)) {
            std::u16string_view url;
            const std::optional<int64_t> descriptor = Descriptor(candidate, url);
            // The largest descriptor wins, and of equal ones the last: "a.png 1x, b.png 2x" gives
            // b.png. Candidates without a usable descriptor are passed over, and if none has one,
            // src decides.
            if (descriptor && (!best || *descriptor >= *best)) {
                best = descriptor;
                bestUrl = url;
            }
        }
        if (best)
            return WideString(bestUrl);
    }
    return src ? *src : WideString();
}

std::optional<THtmlPictureFile> HtmlPictureFile(const WideString &source,
                                                const WideString &pageAddress)
{
    if (source.starts_with(u"data:"))
        return DataFile(source);
    const QUrl page(QString::fromStdU16String(pageAddress));
    const QUrl reference(QString::fromStdU16String(source));
    const QUrl address = reference.isRelative() ? page.resolved(reference) : reference;
    // Still relative here means that the page address gave no base to resolve against, for
    // instance because it is empty.
    if (address.isRelative() || !address.isValid())
        return std::nullopt;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"file" && page.scheme().toLower() == u"file")
        return LocalPictureInPageFolder(address, page);
    // A page that is not itself a local file may name local pictures only in the clipboard folder.
    // "clip.htm" serves just to form a page address, as the check uses only its folder.
    if (scheme == u"file") // the program's own clipboard pages name their pictures so
        return LocalPictureInPageFolder(address, QUrl::fromLocalFile(QString::fromStdU16String(
                                                     ClipboardHtmlFolder() + u"clip.htm")));
    if (scheme == u"http" || scheme == u"https")
        return Downloaded(address);
    return std::nullopt;
}
