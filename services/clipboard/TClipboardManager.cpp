#include "services/clipboard/TClipboardManager.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/ShapeSelection.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableSelection.h"
#include "editing/paste/Paste.h"
#include "files/SaveCommands.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "files/html/WebPageExport.h"
#include "platform/CfHtml.h"
#include "platform/ServiceSlotListing.h"
#include "services/clipboard/TRevoveZedu.h"

#include <QMimeData>
#include <QUrl>

using namespace platform;

namespace {

constexpr uint32_t kPrimaryLanguageLimit = 1024;
constexpr uint32_t kDefaultSubLanguage = 0x400;
constexpr size_t kLocaleBytes = 4;
constexpr uint8_t kWindowsLineEnds = 0; // CR LF

ServiceSlot<TClipboardManager> managerSlot =
    ServiceSlot<TClipboardManager>::Required("ClipboardManager");

std::string LocaleBytes(int32_t language)
{
    std::string bytes(kLocaleBytes, '\0');
    for (size_t i = 0; i < kLocaleBytes; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(language) >> (8 * i)) & 0xFF);
    return bytes;
}

std::string MemoryBytes(const TMemory &memory)
{
    return std::string(reinterpret_cast<const char *>(memory.Data()),
                       static_cast<size_t>(memory.Size()));
}

std::string Utf16WithZero(const WideString &text)
{
    std::string bytes(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    bytes.append(2, '\0');
    return bytes;
}

// The PNG of the one picture selected; none for any other selection.
std::optional<std::string> SelectedPicturePng(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (selection.Count() != 1 || !IsSingleObjectRange(doc, *selection.GetRange(0)))
        return std::nullopt;
    TShape *shape = doc.Shape(doc.ShapeAtPos(selection.GetRange(0)->Start));
    if (!shape || shape->Picture().EnsurePngData().empty())
        return std::nullopt;
    return shape->Picture().EnsurePngData();
}

// The formats of one copy, rendered from the holder of the source's selection.
class SelectionRenderer
{
public:
    SelectionRenderer(TDoc &source, int32_t clipFormats, bool plainOnly)
        : source_(source), holder_(&source), clipFormats_(clipFormats), plainOnly_(plainOnly)
    {
        holder_.AppendSelection(source);
        TDoc &held = holder_.Document();
        // A copy of shapes only keeps its one paragraph whole, the shapes' anchors in it;
        // its rich text is a shape copy, which a paste anchors at the caret.
        shapesOnly_ = SelectsShapesOnly(source);
        range_ = shapesOnly_ ? MainTextRange(held) : HeldRange(held);
        held.TableSelectionType =
            IsSelectionInOneTable(source) ? GetTableSelectionExtent(source) : kNoTableSelectionType;
        language_ = CommonLanguage(source);
    }

    std::vector<int32_t> Formats() const
    {
        std::vector<int32_t> formats;
        if (!plainOnly_ && !(clipFormats_ & kClipOmitRichText))
            formats.push_back(cfRichText);
        if (!plainOnly_ && !(clipFormats_ & kClipOmitHtml))
            formats.push_back(cfHtml);
        if (!(clipFormats_ & kClipOmitText))
            formats.push_back(cfUnicodeText);
        formats.push_back(cfOwnData);
        if (language_ > 0)
            formats.push_back(cfLocale);
        return formats;
    }

    std::optional<std::string> Render(int32_t format)
    {
        TMemory out;
        TDoc &doc = holder_.Document();
        switch (format) {
        case cfRichText:
            if (!GetPasteLoaders().WriteRtf(
                    doc, range_, SaveFlagClipboardCopy | (shapesOnly_ ? SaveFlagSelectedShapes : 0),
                    out))
                return std::nullopt;
            out.AppendByte(0);
            return MemoryBytes(out);
        case cfHtml:
            if (std::string html = WriteClipboardHtml(doc); !html.empty())
                return BuildCfHtml(html);
            return std::nullopt;
        case cfUnicodeText:
            if (!GetPasteLoaders().WriteUnicodeText(doc, range_, kWindowsLineEnds, out))
                return std::nullopt;
            out.AppendWord(0);
            return MemoryBytes(out);
        case cfOwnData:
            return OwnDataOfSelection(source_, !(clipFormats_ & kClipOmitRichText));
        case cfLocale:
            return LocaleBytes(language_);
        case cfBitmap:
            return SelectedPicturePng(source_);
        default:
            return std::nullopt;
        }
    }

private:
    static int32_t CommonLanguage(TDoc &source)
    {
        TCharAttrs common{};
        TTextRange span{};
        GetFragmentSpan(source.Selection(), span);
        GetCommonCharFormat(source, &source.Selection(), span, common);
        const int32_t language = common[caLanguage];
        return language == kUnsetCharAttr ? 0 : language;
    }

    TDoc &source_;
    TRevoveZedu holder_;
    int32_t clipFormats_;
    bool plainOnly_;
    TTextRange range_{};
    bool shapesOnly_ = false;
    int32_t language_ = 0;
};

} // namespace

int32_t EffectiveClipFormats(int32_t stored)
{
    stored &= kClipOmitAll;
    return stored == kClipOmitAll ? 0 : stored;
}

int32_t LocaleFromClipboardValue(uint32_t value)
{
    if (value < kPrimaryLanguageLimit)
        value |= kDefaultSubLanguage;
    return static_cast<int32_t>(value);
}

std::string OwnDataBytes(uint8_t flags, uint8_t tableExtent)
{
    std::string bytes(2, '\0');
    bytes[0] = static_cast<char>(flags);
    bytes[1] = static_cast<char>((flags & kOwnDataTable) ? tableExtent : 0);
    return bytes;
}

std::string OwnDataOfSelection(const TDoc &doc, bool rtfOffered)
{
    const TCompoundFragment &selection = doc.Selection();
    uint8_t flags = 0;
    const bool block = selection.Flag() != 0;
    if (block)
        flags |= kOwnDataBlock;
    uint8_t extent = 0;
    if (rtfOffered && IsSelectionInOneTable(doc)) {
        flags |= kOwnDataTable;
        extent = GetTableSelectionExtent(doc);
    }
    const bool wholeWords = selection.Count() == 1 && AreWholeWordRanges(doc, selection);
    if (block || !wholeWords)
        flags |= kOwnDataNotPlainWords;
    return OwnDataBytes(flags, extent);
}

TClipboardManager::TClipboardManager(SystemClipboard &clipboard) : clipboard_(clipboard) {}

TClipboardManager::~TClipboardManager() = default;

TRevoveZedu &TClipboardManager::GetRevoveZedu()
{
    if (!revoveZedu_)
        revoveZedu_ = LoadRevoveZedu();
    return *revoveZedu_;
}

bool TClipboardManager::CollectIntoRevoveZedu(bool bankActive, bool asEnvironment)
{
    if (bankActive && OwnsClipboard())
        return false;
    return GetRevoveZedu().CollectClipboard(asEnvironment);
}

bool TClipboardManager::SaveRevoveZedu(bool skipEmpty)
{
    if (!revoveZedu_ || !revoveZedu_->Document().Modified())
        return true;
    if (skipEmpty && revoveZedu_->IsEmpty())
        return true;
    return FileSave(revoveZedu_->Document()) == kFileSaved;
}

bool TClipboardManager::Open(int32_t)
{
    if (open_)
        return true;
    offer_ = standIn_ ? ClipboardOffer(standIn_, standInIsDrop_) : clipboard_.Offer();
    open_ = true;
    return true;
}

void TClipboardManager::Close()
{
    open_ = false;
}

void TClipboardManager::SetDropData(const QMimeData *data)
{
    StandIn(data, true);
}

void TClipboardManager::StandIn(const QMimeData *data, bool dropped)
{
    standIn_ = data;
    standInIsDrop_ = dropped;
    open_ = false;
    offer_ = {};
}

bool TClipboardManager::HasFormat(int32_t format) const
{
    return offer_.Has(format);
}

std::optional<std::string> TClipboardManager::GetData(int32_t format) const
{
    if (!open_)
        return std::nullopt;
    return offer_.Bytes(format);
}

std::optional<std::string> TClipboardManager::GetBestData(int32_t &format) const
{
    if (std::optional<std::string> data = GetData(format))
        return data;
    for (int32_t fallback : {cfUnicodeText, cfRichText, cfHtml, cfEnhMetafile, cfDib}) {
        if (!HasFormat(fallback))
            continue;
        if (std::optional<std::string> data = GetData(fallback)) {
            format = fallback;
            return data;
        }
    }
    return std::nullopt;
}

std::vector<WideString> TClipboardManager::GetFileNames() const
{
    std::vector<WideString> names;
    const std::optional<std::string> list = GetData(cfHDrop);
    if (!list)
        return names;
    for (const AnsiString &entry : UriListEntries(*list)) {
        const QUrl url(QString::fromStdString(entry));
        if (url.isLocalFile())
            names.push_back(url.toLocalFile().toStdU16String());
    }
    return names;
}

int32_t TClipboardManager::GetTextFormat() const
{
    for (int32_t format : offer_.Formats()) {
        if (format == cfUnicodeText && (standIn_ || GetData(format)))
            return format;
        if (format == cfFileGroupDescriptor && standIn_ && standInIsDrop_)
            return format;
    }
    return -1;
}

TClipboardContentKind TClipboardManager::GetContentKind() const
{
    if (HasFormat(cfRichText))
        return ckRichText;
    if (HasFormat(cfHtml))
        return ckHtml;
    bool text = false;
    for (int32_t format : offer_.Formats()) {
        switch (format) {
        case cfBitmap:
        case cfMetafilePict:
        case cfDib:
        case cfEnhMetafile:
            return ckPicture;
        case cfHDrop:
            return ckFiles;
        case cfUnicodeText:
            text = true;
            break;
        case cfFileGroupDescriptor:
            if (standIn_ && standInIsDrop_)
                return ckText;
            break;
        default:
            break;
        }
    }
    return text ? ckText : ckNothing;
}

int32_t TClipboardManager::GetBestFormat() const
{
    switch (GetContentKind()) {
    case ckText:
        return GetTextFormat();
    case ckRichText:
        return cfRichText;
    case ckHtml:
        return cfHtml;
    case ckFiles:
        return cfHDrop;
    default:
        break;
    }
    if (HasFormat(cfBitmap))
        return cfBitmap;
    if (HasFormat(cfEnhMetafile))
        return cfEnhMetafile;
    if (HasFormat(cfDib))
        return cfDib;
    return cfMetafilePict;
}

int32_t TClipboardManager::GetLocale() const
{
    const std::optional<std::string> bytes = HasFormat(cfLocale) ? GetData(cfLocale) : std::nullopt;
    if (!bytes || bytes->size() < kLocaleBytes)
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < kLocaleBytes; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>((*bytes)[i])) << (8 * i);
    return LocaleFromClipboardValue(value);
}

int16_t TClipboardManager::GetOwnDataKind() const
{
    const std::optional<std::string> bytes =
        HasFormat(cfOwnData) ? GetData(cfOwnData) : std::nullopt;
    if (!bytes || bytes->size() < 2)
        return 0;
    return static_cast<int16_t>(static_cast<uint8_t>((*bytes)[0]) |
                                (static_cast<uint8_t>((*bytes)[1]) << 8));
}

void TClipboardManager::SetText(const WideString &text)
{
    if (text.empty()) {
        clipboard_.Clear();
        return;
    }
    clipboard_.Set({{cfUnicodeText, Utf16WithZero(text)}});
}

void TClipboardManager::SetTextWithOwnData(const WideString &text, int16_t kind)
{
    ClipboardContent content;
    if (!text.empty())
        content.emplace_back(cfUnicodeText, Utf16WithZero(text));
    content.emplace_back(cfOwnData, OwnDataBytes(static_cast<uint8_t>(kind & 0xFF),
                                                 static_cast<uint8_t>((kind >> 8) & 0xFF)));
    clipboard_.Set(content);
}

bool TClipboardManager::CopySelection(TDoc &doc, int32_t format, QMimeData *dragMedium)
{
    SelectionRenderer renderer(doc, clipFormats_, plainDataOnly_);
    ClipboardContent content;
    if (dragMedium) {
        if (std::optional<std::string> bytes = renderer.Render(format))
            content.emplace_back(format, std::move(*bytes));
        const std::unique_ptr<QMimeData> rendered = MimeDataOf(content);
        for (const QString &type : rendered->formats())
            dragMedium->setData(type, rendered->data(type));
        return !content.empty();
    }
    for (int32_t listed : renderer.Formats()) {
        if (std::optional<std::string> bytes = renderer.Render(listed))
            content.emplace_back(listed, std::move(*bytes));
    }
    clipboard_.Set(content);
    return !content.empty();
}

ServiceSlot<TClipboardManager> &ClipboardManagerSlot()
{
    return managerSlot;
}
QM_LIST_SLOT(ClipboardManagerSlot)

TClipboardManager &GetClipboardManager()
{
    return managerSlot.Get();
}
