#include "files/html/HtmlPictureSource.h"

#include "foundation/TempFiles.h"
#include "foundation/TextConversions.h"
#include "platform/Unicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <charconv>
#include <vector>

namespace {

// Pictures larger than this are not read from files.
constexpr qint64 kMaxPictureFileBytes = 256LL * 1024 * 1024;

THtmlPictureDownload &Download()
{
    static THtmlPictureDownload download;
    return download;
}

QString ToQ(const WideString &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<AnsiString> ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<AnsiString> DataBytes(const WideString &source)
{
    static constexpr std::u16string_view marker = u";base64,";
    const size_t at = source.find(marker);
    if (at == WideString::npos)
        return std::nullopt;
    AnsiString text = platform::WideToUtf8(std::u16string_view(source).substr(at + marker.size()));
    Base64DecodeInPlace(text);
    if (text.empty())
        return std::nullopt;
    return text;
}

// The picture's local path when it lies in the page's folder or below it.
std::optional<QString> LocalPictureInPageFolder(const QUrl &picture, const QUrl &page)
{
    const QString folder = QFileInfo(page.toLocalFile()).absoluteDir().canonicalPath();
    const QString path = QFileInfo(picture.toLocalFile()).canonicalFilePath();
    if (folder.isEmpty() || path.isEmpty() || !path.startsWith(folder + u'/'))
        return std::nullopt;
    return path;
}

std::optional<AnsiString> Downloaded(const QUrl &address)
{
    if (!Download())
        return std::nullopt;
    const WideString file = MakeTempFileNameOfKind(0);
    const QString path = ToQ(file);
    std::optional<AnsiString> bytes;
    if (Download()(address.toString().toStdU16String(), file))
        bytes = ReadFile(path);
    QFile::remove(path);
    return bytes;
}

// The whole-number descriptor of a candidate ("2x", "640w"); none when fractional or
// missing.
std::optional<int64_t> Descriptor(std::u16string_view candidate, std::u16string_view &url)
{
    const size_t space = candidate.rfind(u' ');
    if (space == std::u16string_view::npos) {
        url = candidate;
        return std::nullopt;
    }
    url = candidate.substr(0, space);
    const std::u16string_view descriptor = candidate.substr(space + 1);
    if (descriptor.size() < 2)
        return std::nullopt;
    const AnsiString digits = platform::WideToUtf8(descriptor.substr(0, descriptor.size() - 1));
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::vector<std::u16string_view> Candidates(std::u16string_view set)
{
    auto split = [set](std::u16string_view separator) {
        std::vector<std::u16string_view> parts;
        size_t start = 0;
        for (size_t at; (at = set.find(separator, start)) != std::u16string_view::npos; start = at + separator.size())
            parts.push_back(set.substr(start, at - start));
        parts.push_back(set.substr(start));
        return parts;
    };
    std::vector<std::u16string_view> parts = split(u", ");
    return parts.size() == 1 ? split(u",") : parts;
}

} // namespace

void SetHtmlPictureDownload(THtmlPictureDownload download)
{
    Download() = std::move(download);
}

WideString HtmlPictureSourceOf(const WideString *srcset, const WideString *src)
{
    if (srcset) {
        std::optional<int64_t> best;
        std::u16string_view bestUrl;
        for (std::u16string_view candidate : Candidates(*srcset)) {
            std::u16string_view url;
            const std::optional<int64_t> descriptor = Descriptor(candidate, url);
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

std::optional<AnsiString> HtmlPictureBytes(const WideString &source, const WideString &pageAddress,
                                           bool download)
{
    if (source.starts_with(u"data:"))
        return DataBytes(source);
    const QUrl page(ToQ(pageAddress));
    const QUrl reference(ToQ(source));
    const QUrl address = reference.isRelative() ? page.resolved(reference) : reference;
    if (address.isRelative() || !address.isValid())
        return std::nullopt;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"file") {
        if (page.scheme().toLower() != u"file")
            return std::nullopt;
        const std::optional<QString> path = LocalPictureInPageFolder(address, page);
        return path ? ReadFile(*path) : std::nullopt;
    }
    if ((scheme == u"http" || scheme == u"https") && download)
        return Downloaded(address);
    return std::nullopt;
}
