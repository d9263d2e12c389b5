/*
 * Translates between the MIME types of a QMimeData and numeric clipboard formats. Reading starts
 * at Offer, which wraps the clipboard's data in a ClipboardOffer: its constructor maps types to
 * formats, and Bytes later fetches and converts one format on demand. Writing goes through Set,
 * where MimeDataOf builds the whole QMimeData before the clipboard takes ownership of it. An offer
 * holds a plain pointer to the data, so it must be used up before the clipboard changes or the
 * dropped data goes away.
 */
#include "platform/SystemClipboard.h"

#include "platform/CfHtml.h"

#include <QClipboard>
#include <QMimeData>
#include <QString>

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kUriListMime = "text/uri-list";
constexpr int32_t kSniffBytes = 16;
// The desktop's hint beside content that must not be kept, and its value for a secret.
constexpr char kPasswordHintMime[] = "x-kde-passwordManagerHint";
constexpr char kSecretHint[] = "secret";

bool TooLarge(const QByteArray &bytes)
{
    return bytes.size() > kMaxClipboardTypeBytes;
}

std::string Utf16Bytes(const QString &text)
{
    // Two bytes per unit in the machine's own order, then a zero unit: "ab" gives 4 + 2 = 6 bytes.
    std::string bytes(reinterpret_cast<const char *>(text.utf16()),
                      static_cast<size_t>(text.size()) * 2);
    bytes.append(2, '\0');
    return bytes;
}

QString TextOfUtf16(const std::string &bytes)
{
    // The division drops an odd last byte: 7 bytes give 3 units, and 6 bytes are copied.
    QString text(static_cast<qsizetype>(bytes.size() / 2), Qt::Uninitialized);
    std::copy_n(bytes.data(), text.size() * 2, reinterpret_cast<char *>(text.data()));
    // The text ends at the first zero unit, so neither the terminator nor anything behind it
    // reaches the MIME data.
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

std::string AsString(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QByteArray AsBytes(const std::string &bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

ClipboardOffer::ClipboardOffer(const QMimeData *data, bool dropped) : data_(data)
{
    if (!data)
        return;
    for (const QString &type : data->formats()) {
        const AnsiString mime = type.toStdString();
        std::optional<int32_t> format;
        if (mime == kUriListMime) {
            format = FormatOfUriList(AsString(data->data(type)), dropped);
        } else {
            // Besides the uri-list, only text/richtext is fetched while the offer is built, since
            // its first bytes help to choose the format. Other types are judged by name alone.
            const QByteArray head =
                mime == "text/richtext" ? data->data(type).left(kSniffBytes) : QByteArray();
            format = FormatForMimeType(mime, std::string_view(head.constData(), head.size()));
        }
        // Several MIME types can map to one format. The first one offered wins, and MimeOf leads
        // Bytes back to that type.
        if (!format || Has(*format))
            continue;
        types_.emplace_back(*format, mime);
        formats_.push_back(*format);
        // Windows offers a device-independent form beside every bitmap.
        if (*format == cfBitmap && !Has(cfDib)) {
            // Both forms remember the same MIME type, so Bytes gives identical data for cfBitmap
            // and cfDib.
            types_.emplace_back(cfDib, mime);
            formats_.push_back(cfDib);
        }
    }
}

bool ClipboardOffer::Has(int32_t format) const
{
    return std::find(formats_.begin(), formats_.end(), format) != formats_.end();
}

bool ClipboardOffer::IsSecret() const
{
    return data_ && data_->data(QString::fromLatin1(kPasswordHintMime)) == kSecretHint;
}

AnsiString ClipboardOffer::MimeOf(int32_t format) const
{
    for (const auto &[f, mime] : types_) {
        if (f == format)
            return mime;
    }
    return {};
}

std::optional<std::string> ClipboardOffer::Bytes(int32_t format) const
{
    const AnsiString mime = MimeOf(format);
    // This also covers an offer without data: its types_ is empty, so data_ is not touched below
    // while null.
    if (mime.empty())
        return std::nullopt;
    const QByteArray bytes = data_->data(QString::fromStdString(mime));
    // The limit applies to the bytes as offered, before a conversion changes their size; exactly
    // 256 MiB still passes.
    if (TooLarge(bytes))
        return std::nullopt;
    if (format == cfUnicodeText) {
        // Qt decodes every text/plain (charsets, UTF-16) the same way.
        return Utf16Bytes(data_->text());
    }
    if (format == cfHtml)
        return HtmlToCfHtml(AsString(bytes));
    return AsString(bytes);
}

std::string HtmlToCfHtml(const std::string &bytes)
{
    std::string html;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    // The byte-order mark is tested in both orders: FF FE 68 00 69 00 is three units, the mark and
    // "hi".
    const bool utf16 = bytes.size() >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) ||
                                             (data[0] == 0xFE && data[1] == 0xFF));
    if (utf16) {
        const QByteArray raw = AsBytes(bytes);
        html =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2)
                .toStdString();
        // fromUtf16 honours the mark of either order and drops it.
    } else if (bytes.size() >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        html = bytes.substr(3);
    } else {
        html = bytes;
    }
    // HTML that already parses as CF_HTML is returned as it is, since a second header would wrap
    // the first one.
    if (ParseCfHtml(html))
        return html;
    return BuildCfHtml(html);
}

std::unique_ptr<QMimeData> MimeDataOf(const ClipboardContent &content)
{
    auto data = std::make_unique<QMimeData>();
    for (const auto &[format, bytes] : content) {
        const AnsiString mime = MimeTypeForFormat(format);
        // Where two formats share a MIME type, the earlier entry of the content is kept.
        if (mime.empty() || data->hasFormat(QString::fromStdString(mime)))
            continue;
        if (format == cfUnicodeText) {
            // Text is stored as UTF-8 under the format's own type and also under bare text/plain,
            // for programs that ask for the name without a charset.
            const QByteArray utf8 = TextOfUtf16(bytes).toUtf8();
            data->setData(QString::fromStdString(mime), utf8);
            data->setData(QStringLiteral("text/plain"), utf8);
        } else if (format == cfHtml) {
            const std::string_view html = HtmlOfCfHtml(bytes);
            data->setData(QString::fromStdString(mime),
                          QByteArray(html.data(), static_cast<qsizetype>(html.size())));
        } else if (format == cfRichText) {
            // The stored form ends with a zero byte; the MIME type carries none.
            const size_t end = bytes.find('\0');
            // Without a zero byte, find gives npos and substr keeps all the bytes.
            data->setData(QString::fromStdString(mime), AsBytes(bytes.substr(0, end)));
        } else {
            data->setData(QString::fromStdString(mime), AsBytes(bytes));
        }
    }
    return data;
}

SystemClipboard::SystemClipboard(QClipboard *clipboard) : clipboard_(clipboard)
{
    connect(clipboard_, &QClipboard::dataChanged, this, [this] { ++changes_; });
}

ClipboardOffer SystemClipboard::Offer() const
{
    return ClipboardOffer(clipboard_->mimeData(QClipboard::Clipboard), false);
}

void SystemClipboard::Set(const ClipboardContent &content)
{
    if (content.empty()) {
        Clear();
        return;
    }
    std::unique_ptr<QMimeData> data = MimeDataOf(content);
    // The pointer is kept only for the comparison in OwnsContent. The clipboard owns the object
    // once it is released to it.
    lastSet_ = data.get();
    clipboard_->setMimeData(data.release(), QClipboard::Clipboard);
}

void SystemClipboard::Clear()
{
    lastSet_ = nullptr;
    clipboard_->clear(QClipboard::Clipboard);
}

bool SystemClipboard::OwnsContent() const
{
    // The second test recognises the very object handed over in Set. Its null check matters: a
    // clipboard without data would otherwise equal a null lastSet_ and count as owned.
    return clipboard_->ownsClipboard() ||
           (lastSet_ && clipboard_->mimeData(QClipboard::Clipboard) == lastSet_);
}

} // namespace platform
