#include "services/clipboard/TClipHistoryItem.h"

#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "platform/AtomicFile.h"
#include "platform/ClipboardFormats.h"
#include "platform/Unicode.h"
#include "services/clipboard/TClipboardManager.h"

#include <fstream>
#include <iterator>

using namespace platform;

namespace {

constexpr size_t kCaptionChars = 75;
// Longer clipboard text (bytes, its zero unit counted) gets "..." after its caption.
constexpr size_t kCaptionFullBytes = 151;
constexpr int32_t kHistoryFileKind = 0; // ".tmp"
constexpr std::string_view kSourceUrlKey = "SourceURL:";

bool IsBlank(char16_t c)
{
    return c <= u' ';
}

WideString TextOfUtf16Bytes(const std::string &bytes, size_t maxChars)
{
    WideString text;
    for (size_t i = 0; i + 1 < bytes.size() && text.size() < maxChars; i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                                (static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

WideString CaptionOfText(const std::string &bytes)
{
    WideString text = TextOfUtf16Bytes(bytes, kCaptionChars);
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    text.erase(0, first);
    size_t lineEnd = text.find(u'\r');
    if (lineEnd == WideString::npos)
        lineEnd = text.find(u'\n');
    if (lineEnd != WideString::npos)
        text.erase(lineEnd);
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
    if (text.empty())
        return text;
    if (bytes.size() > kCaptionFullBytes)
        text += u"...";
    return u"\"" + text + u"\"";
}

bool IsPictureFormat(int32_t format)
{
    return format == cfBitmap || format == cfDib || format == cfEnhMetafile;
}

bool IsUrlChar(char c)
{
    return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>';
}

} // namespace

WideString ClipHistoryCaption(const std::optional<std::string> &text, bool picture,
                              int32_t &counter)
{
    if (text) {
        WideString caption = CaptionOfText(*text);
        if (!caption.empty())
            return caption;
    }
    ++counter;
    const std::string caption = "Clip " + std::to_string(counter) + (picture ? " (picture)" : "");
    return Utf8ToWide(caption);
}

AnsiString SourceUrlOfCfHtml(std::string_view html)
{
    const size_t key = html.find(kSourceUrlKey);
    if (key == std::string_view::npos)
        return {};
    size_t end = key + kSourceUrlKey.size();
    const size_t start = end;
    while (end < html.size() && (html[end] == ' ' || IsUrlChar(html[end])))
        ++end;
    std::string_view url = html.substr(start, end - start);
    while (!url.empty() && url.front() == ' ')
        url.remove_prefix(1);
    while (!url.empty() && url.back() == ' ')
        url.remove_suffix(1);
    return AnsiString(url);
}

std::unique_ptr<TClipHistoryItem> TClipHistoryItem::Create(const TClipboardManager &clipboard,
                                                           int32_t format, int32_t &captionCounter)
{
    std::unique_ptr<TClipHistoryItem> item(new TClipHistoryItem);
    item->FileName = MakeTempFileNameOfKind(kHistoryFileKind);
    const std::optional<std::string> data = clipboard.GetBestData(format);
    if (!data || !WriteFileAtomically(WideToUtf8(item->FileName), *data).ok()) {
        item->FileName.clear();
        return item;
    }
    item->Format = format;
    const bool picture =
        IsPictureFormat(format) || clipboard.HasFormat(cfBitmap) || clipboard.HasFormat(cfDib);
    item->Caption = ClipHistoryCaption(
        clipboard.HasFormat(cfUnicodeText) ? clipboard.GetData(cfUnicodeText) : std::nullopt,
        picture, captionCounter);
    if (clipboard.HasFormat(cfHtml)) {
        if (std::optional<std::string> html = clipboard.GetData(cfHtml)) {
            item->SourceUrl = SourceUrlOfCfHtml(*html);
            item->HtmlSource = std::move(*html);
        }
    }
    return item;
}

TClipHistoryItem::~TClipHistoryItem()
{
    if (!FileName.empty())
        WipeAndDeleteFile(FileName);
}

std::optional<std::string> TClipHistoryItem::Data() const
{
    std::ifstream in(WideToUtf8(FileName), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
