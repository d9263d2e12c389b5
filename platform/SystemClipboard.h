#pragma once
// The system clipboard and dropped data, over QClipboard and QMimeData, spoken in the
// clipboard formats of ClipboardFormats.h: the formats offered in order, the bytes of
// one format, one QMimeData set at once, whether this process owns the content, and a
// change counter fed by QClipboard::dataChanged (the clipboard's sequence number).
#include "platform/ClipboardFormats.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QClipboard;
class QMimeData;

namespace platform {

// Every offered type is read up to this; a larger one counts as not offered.
constexpr int64_t kMaxClipboardTypeBytes = int64_t{256} << 20;

// What one Open sees: the formats of a QMimeData, first-seen order, each once.
class ClipboardOffer
{
public:
    ClipboardOffer() = default;
    // dropped: the data comes from a drop, where a single non-file URL is a link.
    ClipboardOffer(const QMimeData *data, bool dropped);

    const std::vector<int32_t> &Formats() const { return formats_; }
    bool Has(int32_t format) const;
    // The owner marks the content secret (a password manager's copy).
    bool IsSecret() const;
    // The bytes of a format in the layout the program reads: CF_UNICODETEXT as UTF-16LE
    // with a terminating zero unit, "HTML Format" as CF_HTML in UTF-8, RTF, pictures and
    // the program's own formats as offered, CF_HDROP and the link as the uri-list.
    // None when not offered, too large or unreadable.
    std::optional<std::string> Bytes(int32_t format) const;

private:
    AnsiString MimeOf(int32_t format) const;

    const QMimeData *data_ = nullptr;
    std::vector<std::pair<int32_t, AnsiString>> types_; // format and the type it came as
    std::vector<int32_t> formats_;
};

// The formats of one copy, in the order they are offered; bytes as ClipboardOffer gives
// them back.
using ClipboardContent = std::vector<std::pair<int32_t, std::string>>;

// A QMimeData holding the content; formats with no Linux form are left out.
std::unique_ptr<QMimeData> MimeDataOf(const ClipboardContent &content);
// Incoming HTML made UTF-8 (a UTF-16 byte-order mark is honoured, a UTF-8 one dropped)
// and wrapped in the CF_HTML header, unless it already has one.
std::string HtmlToCfHtml(const std::string &bytes);

class SystemClipboard : public QObject
{
public:
    explicit SystemClipboard(QClipboard *clipboard);

    ClipboardOffer Offer() const;
    // Replaces the clipboard's content by the formats given (nothing for none).
    void Set(const ClipboardContent &content);
    void Clear();
    bool OwnsContent() const;
    // Counts every change of the clipboard's content.
    int32_t ChangeCount() const { return changes_; }

private:
    QClipboard *clipboard_;
    const QMimeData *lastSet_ = nullptr;
    int32_t changes_ = 0;
};

} // namespace platform
