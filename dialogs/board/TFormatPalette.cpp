/*
 * Keeps named formats as the styles of a document without a window, and edits, draws and stores
 * them. Access goes through Document(), which loads on first use: the stored setting, else the
 * language pack's file, else the embedded text. Adding, deleting and moving items set modified_,
 * and Save writes the document as one line of RTF only when that flag is set. LoadFormatBrush and
 * IsItemInFormatBrush strip the paragraph format in the same way, so an item just loaded into the
 * brush is recognised there.
 */
#include "dialogs/board/TFormatPalette.h"

#include "dialogs/format/SampleLine.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "editing/FormatBrush.h"
#include "files/RtfTextDocument.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/DeviceContext.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontFaces.h"
#include "sideboard/RtfOneLine.h"

#include "embedded/FMTPALETTE.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kKey[] = "FormatPalette";
constexpr std::string_view kRtfSignature = "{\\rtf";
constexpr char16_t kNamePattern[] = u"Format ";
constexpr int32_t kSampleHalfPoints = 22;
constexpr int32_t kMinSampleHalfPoints = 8;
constexpr int32_t kMaxSampleHalfPoints = 28;
constexpr int32_t kTextLeft = 10;
constexpr platform::ColorRef kBackground = 0xFFFFFF;    // colour slot 3
constexpr platform::ColorRef kFrame = 0xC0C0C0;         // colour slot 7
constexpr platform::ColorRef kBrushFrame = 0x0000FF;    // red: colour refs are 0x00BBGGRR
constexpr platform::ColorRef kSelectedFrame = 0xFF0000; // blue

constexpr char kBlank[] = "This value cannot be blank.";
constexpr char kTooLong[] = "Format name cannot be longer than %d characters.";
constexpr char kTaken[] = "The Format Palette already includes a format with the \"%s\" name.\n"
                          "Please choose another name.";

// Replaces the two characters at the first '%', so "%d" becomes "255". The pattern must contain a
// '%': replace() throws when find() returns npos.
AnsiString Filled(const char *pattern, const AnsiString &value)
{
    AnsiString text(pattern);
    const size_t at = text.find('%');
    text.replace(at, 2, value);
    return text;
}

TRect Inflated(const TRect &r, int32_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

std::optional<AnsiString> ReadFile(const WideString &path)
{
    QFile file(QString::fromStdU16String(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read without the Text flag, so line ends arrive unchanged. An empty file gives an empty
    // string, not nullopt, and is then turned down by the RTF signature test.
    const QByteArray bytes = file.readAll();
    return AnsiString(bytes.constData(), size_t(bytes.size()));
}

// The paragraph format as the brush and the palette compare it: style and list unset.
TParAttrs WithoutStyleAndList(TParAttrs attrs)
{
    SetParAttr(attrs, pfStyle, kUnsetParAttr);
    SetParAttr(attrs, pfList, kUnsetParAttr);
    return attrs;
}

} // namespace

TFormatPalette::TFormatPalette() = default;

// Defined here, where TDoc is complete; the header only declares it, and unique_ptr needs the full
// type to delete the document.
TFormatPalette::~TFormatPalette() = default;

void TFormatPalette::Load()
{
    if (Loaded())
        return;
    const AnsiString setting = Inputs.Setting ? Inputs.Setting() : AnsiString();
    if (!setting.empty() && LoadFormatPaletteFromText(setting)) {
        // A stored palette counts as differing from the built-in one, so Save writes it again.
        modified_ = true;
        return;
    }
    LoadDefaultFormatPalette();
}

bool TFormatPalette::LoadFormatPaletteFromText(std::string_view rtf)
{
    // The loader would take any other text as plain text: a palette without items.
    document_ = rtf.starts_with(kRtfSignature) ? LoadRtfTextDocument(rtf) : nullptr;
    if (document_)
        return true;
    // A failed load still leaves a document, so Loaded() becomes true and Document() has something
    // to return; the false result tells the caller to try another source.
    document_ = NewDocumentWithoutWindow();
    document_->InitNewDocument();
    return false;
}

void TFormatPalette::LoadDefaultFormatPalette()
{
    const std::optional<WideString> pack = Inputs.PackFile ? Inputs.PackFile() : std::nullopt;
    const std::optional<AnsiString> packText = pack ? ReadFile(*pack) : std::nullopt;
    // The embedded text is used when there is no pack file, when it cannot be read, or when its
    // text does not load. The load that failed leaves an empty document, which this one replaces.
    if (!packText || !LoadFormatPaletteFromText(*packText))
        LoadFormatPaletteFromText(embedded::FMTPALETTE());
    modified_ = false;
}

void TFormatPalette::Close()
{
    // The document owns the styles, so references obtained from Item() or Document() end here.
    document_.reset();
    modified_ = false;
}

TDoc &TFormatPalette::Document()
{
    Load();
    return *document_;
}

int32_t TFormatPalette::ItemCount()
{
    // Style 0 is left out of the count, and max() keeps a document without styles at 0 instead of
    // -1. Even this query loads the palette.
    return std::max(0, Document().Styles().Count() - 1);
}

TStyle &TFormatPalette::Item(int32_t row)
{
    return Document().Styles()[row + 1];
}

WideString TFormatPalette::NextFormatName()
{
    const TStyleList &styles = Document().Styles();
    // Tries 1, 2, 3 and so on, ignoring case: with "Format 1" and "format 3" present the result is
    // "Format 2". The styles are finite in number, so a free name is always reached.
    for (int32_t n = 1;; ++n) {
        const WideString name = kNamePattern + platform::Utf8ToWide(std::to_string(n));
        bool taken = false;
        for (int32_t i = 1; i < styles.Count() && !taken; ++i)
            taken = platform::EqualIgnoreCase(styles[i].Name, name);
        if (!taken)
            return name;
    }
}

int32_t TFormatPalette::AddItem(const TCharAttrs *format)
{
    TStyleList &styles = Document().Styles();
    auto style = std::make_unique<TStyle>(&styles);
    if (format)
        style->CharAttrs = *format;
    style->Name = style->DisplayName = NextFormatName();
    const int32_t index = styles.AddStyle(std::move(style));
    modified_ = true;
    // AddStyle gives a style index; the row is one less.
    return index - 1;
}

int32_t TFormatPalette::DeleteItem(int32_t row)
{
    if (row < 0 || row >= ItemCount())
        return row;
    Document().Styles().DeleteStyle(row + 1);
    modified_ = true;
    // With three items, deleting row 2 leaves two and returns row 1; deleting the only item
    // returns -1, no row.
    return std::min(row, ItemCount() - 1);
}

bool TFormatPalette::MoveItem(int32_t row, int32_t step)
{
    const int32_t target = row + step;
    if (row < 0 || row >= ItemCount() || target < 0 || target >= ItemCount())
        return false;
    // Items are flat (no base, each its own next style), so two neighbours change places
    // by their contents; each keeps naming itself.
    TStyle &a = Item(row);
    TStyle &b = Item(target);
    // The copy must be taken before a is overwritten, or both items would end up with b's
    // contents.
    TStyle saved(nullptr, a);
    a.Assign(b);
    b.Assign(saved);
    for (TStyle *style : {&a, &b}) {
        // Assign brought the other item's numbers along. Moving row 2 up exchanges styles 3 and 2,
        // and here they get their own indexes back as paragraph style and next style.
        const int32_t index = style == &a ? row + 1 : target + 1;
        style->ParAttrs.Style = static_cast<int16_t>(index);
        style->Next = index;
        style->Base = -1;
    }
    modified_ = true;
    return true;
}

int32_t TFormatPalette::FindItemByHotKey(THotKeyValue key)
{
    if (key == 0)
        return -1;
    const int32_t index = Document().Styles().FindByHotKey(key);
    // Style 0 is no item, so a key found there gives -1 just as a key not found does.
    return index >= 1 ? index - 1 : -1;
}

std::optional<AnsiString> TFormatPalette::NameRefusal(const WideString &name, int32_t row)
{
    if (name.empty())
        return AnsiString(kBlank);
    // The length is counted in UTF-16 units: 255 pass, 256 are refused.
    if (name.size() > size_t(kMaxFormatNameLength))
        return Filled(kTooLong, std::to_string(kMaxFormatNameLength));
    for (int32_t other = 0; other < ItemCount(); ++other)
        if (other != row && platform::EqualIgnoreCase(Item(other).Name, name))
            return Filled(kTaken, platform::WideToUtf8(name));
    return std::nullopt;
}

bool TFormatPalette::IsItemInFormatBrush(int32_t row)
{
    const TFormatBrush &brush = FormatBrush();
    // A brush that carries a style name never matches, even if its attributes are equal.
    if (row < 0 || row >= ItemCount() || !brush.CharFormatFilled || !brush.StyleName.empty())
        return false;
    const TStyle &item = Item(row);
    const TParAttrs pars = WithoutStyleAndList(item.ParAttrs);
    return CharAttrsEqual(brush.CharAttrs, item.CharAttrs) &&
           std::memcmp(&brush.ParAttrs, &pars, sizeof(TParAttrs)) == 0;
}

void TFormatPalette::LoadFormatBrush(int32_t row)
{
    if (row < 0 || row >= ItemCount())
        return;
    const TStyle &item = Item(row);
    TFormatBrush &brush = FormatBrush();
    // Starts from an empty brush so that nothing from its former contents, such as a style name,
    // survives and defeats IsItemInFormatBrush.
    brush = TFormatBrush{};
    brush.CharAttrs = item.CharAttrs;
    brush.CharFormatFilled = true;
    brush.ParAttrs = WithoutStyleAndList(item.ParAttrs);
    // The paragraph part counts as filled only if something is still set once style and list are
    // gone.
    brush.ParFormatFilled = !IsParAttrsEmpty(brush.ParAttrs);
}

AnsiString TFormatPalette::StoredText()
{
    return DocumentAsRtfLine(Document());
}

void TFormatPalette::Save(TSettingsStorage &file)
{
    // Loaded() is tested first because StoredText() would load a palette nobody used. An empty
    // text is not written, which leaves the earlier setting in place.
    if (!Loaded() || !modified_)
        return;
    if (const AnsiString text = StoredText(); !text.empty())
        file.WriteString(kKey, text);
}

TCharAttrs TFormatPalette::SampleCharFormat(const TCharAttrs &item)
{
    TCharAttrs chars;
    SetDefaultCharAttrs(chars);
    const ObjectHandle arial = FontManagerExists() ? FontManager().ArialFont() : kNoHandle;
    chars[caFont] = static_cast<int32_t>(arial);
    chars[caSize] = kSampleHalfPoints;
    OverlayCharAttrs(chars, item);
    if (FontManagerExists()) {
        const TRegFont *font = FontManager().Font(static_cast<ObjectHandle>(chars[caFont]));
        // Tested after the overlay, when the item's own font is known: a name drawn in a symbol
        // font would be unreadable.
        if (font && (font->symbol || font->charSet == platform::kSymbolCharSet))
            chars[caFont] = static_cast<int32_t>(arial);
    }
    // Sizes are in half points: an item of 72 (36 pt) is drawn at 28 (14 pt), one of 4 (2 pt) at 8
    // (4 pt).
    chars[caSize] = std::clamp(chars[caSize], kMinSampleHalfPoints, kMaxSampleHalfPoints);
    return chars;
}

int32_t TFormatPalette::DrawItem(int32_t row, QImage *canvas, const TFormatPaletteDrawing &how)
{
    if (row < 0 || row >= ItemCount())
        return 0;
    const TStyle &item = Item(row);
    AnsiString text = platform::WideToUtf8(item.Name);
    if (how.WithHotKey)
        text = AppendHotKeyText(text, item.HotKey);
    TParAttrs pars;
    SetDefaultParAttrs(pars);
    // Only borders and shading are taken from the item's paragraph format; the rest keeps its
    // defaults, so indents or spacing do not move the sample within its row.
    if (GetParAttr(item.ParAttrs, pfBorderSet) > 0)
        CopyParAttr(pars, pfBorderSet, item.ParAttrs);
    if (!IsParAttrUnset(item.ParAttrs, pfShading) && GetParAttr(item.ParAttrs, pfShading) >= 0)
        CopyParAttr(pars, pfShading, item.ParAttrs);
    const TSampleLine sample(platform::Utf8ToWide(text), SampleCharFormat(item.CharAttrs), pars);
    if (!canvas)
        return sample.TextWidth() + kTextLeft;
    // A negative amount shrinks: with an inset of 1, a rectangle of 0, 0, 100, 20 becomes 1, 1,
    // 99, 19.
    const TRect inner = Inflated(how.Rect, -how.FrameInset);
    {
        // The block ends this context before the sample paints on the same image; the frames get a
        // new one afterwards, so they lie over the text.
        platform::DeviceContext fill(*canvas);
        fill.FillRect(inner, kBackground);
    }
    sample.Paint(*canvas, how.Rect.left + kTextLeft,
                 (how.Rect.top + how.Rect.bottom - sample.Height()) / 2);
    platform::DeviceContext dc(*canvas);
    dc.FrameRect(inner, kFrame);
    // The brush mark wins over the selection: an item that is both gets the red frames only.
    if (how.InBrush) {
        for (int32_t inset : {2, 1, 0})
            dc.FrameRect(Inflated(how.Rect, -inset), kBrushFrame);
    } else if (how.Selected) {
        dc.FrameRect(inner, kSelectedFrame);
    } else {
        dc.FrameRect(how.Rect, kBackground);
    }
    return 0;
}

TFormatPalette &GetFormatPalette()
{
    // Never destroyed: a palette document freed after the program's services are gone
    // would ask for them; the program closes the palette while they exist.
    static TFormatPalette *palette = new TFormatPalette;
    return *palette;
}
