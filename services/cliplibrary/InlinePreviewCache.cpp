/*
 * Makes 40 × 40 previews of clips and keeps them in a list keyed by lower-cased path. GetPreview
 * returns a kept bitmap or makes one: pictures are loaded onto white, reduced and centred, while
 * documents give their first character in its own font. Each entry remembers the file's stamp from
 * when it was made, and DropChanged compares that with the disk, so a changed clip is drawn anew
 * at its next request. GetHint reads the same entries and makes none. The cache and the
 * completion's current file are single program-wide objects created at first use.
 */
#include "services/cliplibrary/InlinePreviewCache.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "files/DocumentLoader.h"
#include "foundation/FolderPaths.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/MetafilePlayer.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/DeviceContext.h"
#include "platform/LengthUnits.h"
#include "platform/SvgDocument.h"
#include "platform/TextCase.h"
#include "platform/fonts/FontHandle.h"
#include "services/cliplibrary/ClipLibrary.h"

#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Clips are small pieces; a larger file is not read whole for a preview.
constexpr qint64 kMaxVectorPictureBytes = 32 * 1024 * 1024;
// Checked before the drawing image is allocated: a square of this side at 4 bytes a pixel already
// takes 1 GiB.
constexpr int32_t kMaxPictureSide = 16384;
constexpr int32_t kPreviewPointSize = 18;
constexpr int32_t kScreenDpi = 96;
constexpr char16_t kFallbackFace[] = u"Arial";

// Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red.
QColor FromColorRef(uint32_t ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// An unreadable file and one above the size limit both give an empty string; the size is checked
// before anything is read.
std::string ReadSmallFile(const WideString &path)
{
    QFile file(QString::fromStdU16String(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxVectorPictureBytes)
        return {};
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

QImage BlankPreview()
{
    QImage image(kClipPreviewSize, kClipPreviewSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage MetafilePicture(const std::string &bytes)
{
    const std::optional<MetafileHeader> header = ReadMetafileHeader(bytes);
    if (!header)
        return {};
    // A metafile has no pixels of its own, so its natural size is worked out at 96 dots per inch
    // and becomes the size of the image.
    const TPoint size = MetafileNaturalSize(*header, kScreenDpi);
    if (size.x > kMaxPictureSide || size.y > kMaxPictureSide)
        return {};
    QImage image(size.x, size.y, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::DeviceContext dc(image);
    if (!PlayMetafile(bytes, dc, {0, 0, size.x, size.y}))
        return {};
    return image;
}

QImage SvgPicture(const std::string &bytes)
{
    const std::optional<platform::SvgDocument> svg = platform::SvgDocument::Parse(bytes);
    if (!svg || svg->NaturalWidth() > kMaxPictureSide || svg->NaturalHeight() > kMaxPictureSide)
        return {};
    // A side of zero would make a null image, so each is at least one pixel.
    QImage image(std::max(1, svg->NaturalWidth()), std::max(1, svg->NaturalHeight()),
                 QImage::Format_RGB32);
    svg->Render(image);
    return image;
}

// A picture on white, centred in a 40 × 40 bitmap; its size goes into size.
QImage PicturePreview(const QImage &picture, bool symbols, uint32_t &size)
{
    // Keeps the original size, not the reduced one, for GetHint: 640 × 480 is stored as 480 *
    // 65536 + 640. Sides up to kMaxPictureSide fit their 16 bits.
    size = uint32_t(picture.width() & 0xFFFF) | (uint32_t(picture.height() & 0xFFFF) << 16);
    QImage preview = BlankPreview();
    const QSize fitted = ClipPreviewPictureSize(picture.width(), picture.height(),
                                                symbols ? kSymbolsPreviewSpace : kClipPreviewSize);
    // A picture that already fits is drawn pixel for pixel. Otherwise both sides were worked out
    // beforehand, so scaling must not adjust them again for the aspect ratio.
    const QImage drawn = fitted == picture.size() ? picture
                                                  : picture.scaled(fitted, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation);
    QPainter painter(&preview);
    // Equal space on both sides: a 30 × 20 picture lands at 5, 10.
    painter.drawImage((kClipPreviewSize - drawn.width()) / 2,
                      (kClipPreviewSize - drawn.height()) / 2, drawn);
    return preview;
}

// The font of the paragraph's start at 18 points, found as the document's own text is:
// symbol faces keep their own character codes.
std::unique_ptr<platform::FontHandle> PreviewFontOf(const TCharAttrs &format)
{
    const TRegFont *registered = FontManagerExists() ? FontManager().Font(format[caFont]) : nullptr;
    platform::FontDescription d;
    d.face = registered ? registered->name : WideString(kFallbackFace);
    if (registered)
        d.charSet = uint8_t(registered->charSet);
    // At 72 points to the inch, 18 * 96 / 72 makes 24 pixels.
    d.height = -(kPreviewPointSize * kScreenDpi / kPointsPerInch);
    // Bold and italic count just when the attribute is exactly 1, whereas any nonzero underline
    // value underlines.
    d.weight = format[caBold] == 1 ? 700 : 400;
    d.italic = format[caItalic] == 1;
    d.underline = format[caUnderline] != 0;
    return platform::FontHandle::Create(d);
}

// A document's first character drawn at 18 points on the palette's background; a null
// image when the file does not load or its first paragraph holds no character.
QImage FirstCharacterPreview(const WideString &path)
{
    std::unique_ptr<TDoc> doc = LoadFileWithoutWindow(path);
    if (!doc)
        return {};
    TPar *par = doc->ParagraphAt(doc->StoryFirstPar(spMain));
    if (par == nullptr || par->Length() < 2)
        return {};
    char16_t first = 0;
    int32_t offset = 0;
    // Positions that read as 0 are passed over until a real character turns up. The paragraph's
    // last position is left out, which is why a length below 2 was turned away above.
    for (; offset < par->Length() - 1 && first == 0; ++offset)
        first = par->CharAt(offset);
    if (first == 0)
        return {};
    TCharAttrs format;
    par->GetCharFormatAt(0, format);
    const TColorPalette &palette = ColorManager().ActivePalette();
    QImage preview(kClipPreviewSize, kClipPreviewSize, QImage::Format_RGB32);
    preview.fill(FromColorRef(palette.Color(csPageBackground)));
    const std::unique_ptr<platform::FontHandle> font = PreviewFontOf(format);
    if (font == nullptr)
        return {};
    platform::DeviceContext dc(preview);
    dc.SelectFont(font.get());
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // An automatic colour has no value of its own and is taken from the palette, like the
    // background, so that the character stays in keeping with the page.
    dc.SetTextColor(format[caColor] == kAutoColor ? palette.Color(csAutoText)
                                                  : platform::ColorRef(format[caColor]));
    const std::u16string_view text(&first, 1);
    const int32_t width = font->CharWidth(first);
    // Centred by the character's advance width and the font's full line height, not by the inked
    // shape, so a low character such as a comma sits below the middle.
    dc.TextOut((kClipPreviewSize - width) / 2, (kClipPreviewSize - font->Metrics().height) / 2,
               text);
    dc.SelectFont(nullptr);
    return preview;
}

} // namespace

QSize ClipPreviewPictureSize(int32_t width, int32_t height, int32_t available)
{
    if (width <= available && height <= available)
        return {width, height};
    // The longer side sets the divisor for both. With 40 available, 100 × 50 is divided by 2.5 and
    // gives 40 × 20; 1000 × 3 is divided by 25, and its height, rounded to 0, is raised to 2.
    const double factor = double(std::max(width, height)) / available;
    // The default rounding mode rounds halves to even.
    const auto side = [factor](int32_t length) {
        return std::max<int32_t>(2, int32_t(std::nearbyint(length / factor)));
    };
    return {side(width), side(height)};
}

QImage LoadClipPicture(const WideString &path)
{
    const TPictureFileType type = GetPictureFileType(path);
    if (type == pftEmf || type == pftWmf)
        return MetafilePicture(ReadSmallFile(path));
    if (type == pftSvg)
        return SvgPicture(ReadSmallFile(path));
    if (type == pftNone)
        return {};
    QImageReader reader(QString::fromStdU16String(path));
    // The size is asked for ahead of the decoding, so an oversized picture is refused before its
    // pixels are read.
    const QSize size = reader.size();
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Transparent parts show the white the preview is drawn on.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so nothing is still painting on
    // the image when it is returned.
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

const TInlinePreviewCache::Entry *TInlinePreviewCache::Find(const WideString &path) const
{
    // Lower-casing both sides lets spellings of a path that differ only in case share one entry.
    const WideString key = platform::LowerCaseText(path);
    for (const Entry &entry : entries_)
        if (entry.Key == key)
            return &entry;
    return nullptr;
}

// The reference points into entries_. A later call that adds an entry may move the list, and
// DropChanged or Clear may remove the entry, so use or copy the bitmap before calling any of them.
const QImage &TInlinePreviewCache::GetPreview(const WideString &path, const TClipLibFolder *folder)
{
    if (const Entry *cached = Find(path))
        return cached->Bitmap;
    Entry entry;
    entry.Key = platform::LowerCaseText(path);
    entry.Path = path;
    // Taken before the file is loaded: if the clip is written meanwhile, the entry holds the older
    // stamp and the next DropChanged discards it.
    entry.Stamp = ClipFileStamp(path);
    if (IsPictureFileName(path)) {
        const QImage picture = LoadClipPicture(path);
        if (!picture.isNull())
            entry.Bitmap = PicturePreview(picture, IsSymbolsClipFolder(folder), entry.Size);
    } else {
        entry.Bitmap = FirstCharacterPreview(path);
    }
    // Failures are kept too, so a clip that cannot be shown is not loaded again at every drawing.
    // Its Size stays 0, which leaves it without a hint.
    if (entry.Bitmap.isNull())
        entry.Bitmap = BlankPreview();
    entries_.push_back(std::move(entry));
    return entries_.back().Bitmap;
}

WideString TInlinePreviewCache::GetHint(const WideString &path) const
{
    const Entry *entry = Find(path);
    if (entry == nullptr || entry->Size == 0)
        return {};
    const QString hint = QStringLiteral("%1\rSize: %2x%3 pixels")
                             .arg(QString::fromStdU16String(ClipDisplayName(path)))
                             .arg(entry->Size & 0xFFFF)
                             .arg(entry->Size >> 16);
    return hint.toStdU16String();
}

void TInlinePreviewCache::DropChanged(const TClipLibFolder *root)
{
    (void)root; // every cached file is checked against the disk the tree was just read from
    // Any difference counts, not just a later time, since a stamp holds the time of day alone and
    // a newer write can have a smaller one.
    std::erase_if(entries_,
                  [](const Entry &entry) { return ClipFileStamp(entry.Path) != entry.Stamp; });
    TCompletionCurrentFile &current = CompletionCurrentFile();
    if (!current.Path.empty() && ClipFileStamp(current.Path) != current.Stamp)
        current = {};
}

// Document previews take their colours from the active palette, which no file stamp reflects;
// after such a change the entries have to be emptied here. The completion's current file is left
// alone.
void TInlinePreviewCache::Clear()
{
    entries_.clear();
}

TInlinePreviewCache &GetInlinePreviewCache()
{
    static TInlinePreviewCache cache;
    return cache;
}

TCompletionCurrentFile &CompletionCurrentFile()
{
    static TCompletionCurrentFile file;
    return file;
}
