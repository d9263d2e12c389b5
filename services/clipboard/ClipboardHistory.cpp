// The clipboard history of the clipboard manager: capturing what the clipboard holds after
// it changed, keeping items, and pasting one of them in place of the clipboard.
#include "services/clipboard/TClipboardManager.h"

#include <QMimeData>

#include <algorithm>

using namespace platform;

namespace {

// The form a capture takes of the best format.
int32_t CaptureFormat(int32_t best)
{
    if (best == cfBitmap)
        return cfDib;
    if (best == cfMetafilePict)
        return cfEnhMetafile;
    return best;
}

bool KeepsCapturedBytes(int32_t format)
{
    return format == cfUnicodeText || format == cfRichText || format == cfHtml ||
           format == cfFileGroupDescriptor || format == cfDib || format == cfEnhMetafile;
}

// The text's bytes before its first zero unit.
std::string CutAtZeroUnit(std::string bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == 0 && bytes[i + 1] == 0)
            return bytes.substr(0, i);
    return bytes;
}

} // namespace

bool TClipboardManager::CaptureToHistory()
{
    if (!open_ || offer_.IsSecret())
        return false;
    int32_t format = CaptureFormat(GetBestFormat());
    std::optional<std::string> data = GetBestData(format);
    std::string bytes;
    if (data && KeepsCapturedBytes(format))
        bytes = format == cfUnicodeText ? CutAtZeroUnit(std::move(*data)) : std::move(*data);
    const bool same = format == capturedFormat_ && format != cfHDrop && bytes == captured_;
    capturedFormat_ = format;
    captured_ = std::move(bytes);
    return !same;
}

void TClipboardManager::AddHistoryItem(int32_t maximum)
{
    if (maximum <= 0 || !open_ || offer_.IsSecret())
        return;
    std::unique_ptr<TClipHistoryItem> item =
        TClipHistoryItem::Create(*this, GetBestFormat(), captionCounter_);
    if (!item->IsValid())
        return;
    history_.insert(history_.begin(), std::move(item));
    TrimHistory(maximum);
}

void TClipboardManager::TrimHistory(int32_t maximum)
{
    if (history_.size() > static_cast<size_t>(std::max(0, maximum)))
        history_.resize(static_cast<size_t>(std::max(0, maximum)));
}

bool TClipboardManager::PasteHistoryItem(int32_t index, const std::function<void()> &paste)
{
    if (index < 0 || static_cast<size_t>(index) >= history_.size())
        return false;
    const auto at = history_.begin() + index;
    const std::optional<std::string> data = (*at)->Data();
    if (data) {
        const std::unique_ptr<QMimeData> item = MimeDataOf({{(*at)->Format, *data}});
        const bool wasOpen = open_;
        StandIn(item.get(), false);
        paste();
        StandIn(nullptr, false);
        if (wasOpen)
            Open(0);
    }
    std::rotate(history_.begin(), at, at + 1);
    return true;
}
