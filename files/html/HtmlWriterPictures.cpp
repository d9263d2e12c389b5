/*
 * Turns symbol characters, horizontal lines and picture shapes into HTML for the paragraph being
 * written. A symbol character is looked up by format and code in the glyph list of the shared
 * state, and is drawn with Qt and stored as a PNG when no entry matches; without an output folder
 * it stays text. A shape becomes an hr element or an img element whose file is written first.
 * Pending text is flushed before an img, or the picture would land ahead of the words that precede
 * it.
 */
#include "files/html/HtmlWriterPictures.h"

#include "document/TDoc.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "files/html/HtmlPictureFiles.h"
#include "files/html/HtmlVocabulary.h"
#include "foundation/WindowsGlue.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontFaces.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kScreenDpi = 96;
constexpr int32_t kDefaultRuleHeight = 30;
constexpr int32_t kMaxRuleHeight = 31680;
constexpr int32_t kMinRuleHeight = 2;
constexpr int32_t kPercentTenths = 10;

// The product is taken in 64 bits so that a long length cannot overflow, and the division drops
// the fraction: 1440 twips give 96 pixels, 100 twips give 6.
int32_t TwipsToPixels(int32_t twips)
{
    return static_cast<int32_t>(static_cast<int64_t>(kScreenDpi) * twips / kTwipsPerInch);
}

// Keeps just the attributes that change the drawn glyph, so runs that differ in anything else
// share one picture file.
TCharAttrs GlyphKey(const TCharAttrs &run)
{
    TCharAttrs key;
    ClearCharAttrs(key);
    for (int code : {caFont, caSize, caBold, caItalic, caColor})
        key[code] = run[code];
    return key;
}

QColor QColorOf(uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The character drawn in the key's font on white, reduced to a palette.
AnsiString DrawGlyph(THtmlParWriter &w, const TCharAttrs &key, char16_t code)
{
    const uint32_t automatic = EffectiveTextColor(w.State, kAutoColor, w.Par);
    const bool colored =
        key[caColor] != kUnsetCharAttr && static_cast<uint32_t>(key[caColor]) != automatic;
    return DrawSymbolGlyphPng(HtmlFontName(key[caFont]), key,
                              colored ? static_cast<uint32_t>(key[caColor]) : 0, code);
}

// Returns a reference into state.Glyphs, so a caller that needs the name past the next new glyph
// has to copy it.
const WideString &GlyphFile(THtmlParWriter &w, char16_t code)
{
    THtmlWriteState &state = w.State;
    const TCharAttrs key = GlyphKey(w.Run);
    for (auto it = state.Glyphs.rbegin(); it != state.Glyphs.rend(); ++it)
        if (it->Code == code && CharAttrsEqual(it->Key, key))
            return it->FileName;
    // The count goes up before the name is built, so two glyphs drawn in the same clock tick get
    // different names: tick 5000 with counts 1 and 2 gives symbol5001.png and symbol5002.png.
    ++state.GlyphCount;
    char name[32];
    std::snprintf(name, sizeof name, "symbol%d.png", GetTickCount31() + state.GlyphCount);
    TSymbolGlyph glyph{key, code, state.Export.PictureFolder + platform::Utf8ToWide(name)};
    WriteHtmlPictureBytes(state, glyph.FileName, DrawGlyph(w, key, code));
    state.Glyphs.push_back(std::move(glyph));
    return state.Glyphs.back().FileName;
}

AnsiString Pixels(int32_t twips)
{
    return std::to_string(TwipsToPixels(twips));
}

AnsiString HorizontalRule(const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    const int32_t percent = props.GetProp(kSpPctHR);
    AnsiString width;
    // The property counts tenths of a percent: 500 gives a width of 50% with margins of 25%, and
    // 755 gives 75% with margins of 12%. Values outside 10 to 1000 fall back to the width in
    // twips, or to the full width when that is below 1.
    if (percent >= kPercentTenths && percent <= 1000) {
        const int32_t p = percent / kPercentTenths;
        const AnsiString m = std::to_string(std::max(0, 100 - p) / 2);
        width = std::to_string(p) + "%;margin-left:" + m + "%;margin-right:" + m + "%;";
    } else {
        const int32_t twips = props.GetProp(kSpWidthHR);
        width = twips >= 1 ? TwipsToCssPt(twips) : AnsiString("100%");
    }
    const int32_t alignment = props.GetProp(kSpAlignHR);
    AnsiString align;
    // These declarations come last in the style, where a later margin overrides an earlier one: a
    // left line of 50% gets margin-left 0 and keeps its 25% on the right.
    if (alignment != 1) {
        constexpr const char *words[] = {"left", "center", "right", "justify"};
        align = ";text-align:";
        align += words[std::clamp(alignment, 0, 3)];
        align += alignment != 0 ? ";margin-right:0" : ";margin-left:0";
    }
    int32_t height = props.GetProp(kSpHeightHR);
    if (height < kMinRuleHeight || height > kMaxRuleHeight)
        height = kDefaultRuleHeight;
    return "<hr style=\"width:" + width + ";height:" + TwipsToCssPt(height) +
           ";background:" + ColorToHtml(static_cast<uint32_t>(props.GetProp(kSpFillColor))) +
           ";border:0" + align + "\">";
}

// Wrap distances are kept in EMU, 635 to the twip, so 114300 becomes 180 twips or 9pt.
AnsiString WrapDistance(const TShapeProps &props, int32_t number)
{
    return TwipsToCssPt(props.GetProp(number) / kEmuPerTwip);
}

// The style and size attributes that end a picture's img element.
AnsiString PictureSizeMarkup(THtmlParWriter &w, const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    if (props.FitToTextWidth && IsParInTable(w.Doc, w.Par))
        return " style=\"width:100%;max-height:100%\">";
    AnsiString markup;
    auto [width, height] = shape.ScaledSize();
    if (props.WrapKind != kWrapInline) {
        const int32_t align = props.GetProp(kSpPosH);
        AnsiString left = "auto";
        AnsiString right = "auto";
        if (props.WrapKind == kWrapTopBottom) {
            // Auto margins on both sides centre the block; a left or right position sets that
            // side's margin to 0 and so moves the picture there.
            markup = " style=\"display:block";
            left = align == kPosLeft ? "0" : "auto";
            right = align == kPosRight ? "0" : "auto";
        } else {
            // Any position but right floats left, and the horizontal wrap distance is applied only
            // on the side that faces the text.
            const bool floatRight = align == kPosRight;
            markup = floatRight ? " style=\"float:right" : " style=\"float:left";
            left = floatRight ? WrapDistance(props, kSpWrapDistLeft) : AnsiString("0");
            right = floatRight ? AnsiString("0") : WrapDistance(props, kSpWrapDistRight);
        }
        markup += ";margin:" + WrapDistance(props, kSpWrapDistTop) + " " + right + " " +
                  WrapDistance(props, kSpWrapDistBottom) + " " + left + "\"";
        const ShapeRect &rect = props.Rect;
        // The rectangle replaces the scaled size only when all four edges are set, since a
        // difference with an unset edge means nothing.
        if (rect.Left != kPropUnset && rect.Right != kPropUnset && rect.Top != kPropUnset &&
            rect.Bottom != kPropUnset) {
            width = rect.Right - rect.Left;
            height = rect.Bottom - rect.Top;
        }
    }
    return markup + " width=\"" + Pixels(width) + "\" height=\"" + Pixels(height) + "\">";
}

// The picture's bytes as its file holds them, or the PNG of a metafile.
AnsiString PictureBytes(TShape &shape)
{
    TDocGraphic &picture = shape.Picture();
    if (picture.ImageKind == gkPng || picture.ImageKind == gkJpeg || picture.ImageKind == gkSvg)
        return picture.ReadSourceBytes();
    // Read before the PNG is made, because making it may load the picture. Only a picture that was
    // unloaded on entry is unloaded again, and only while picture memory is over its limit.
    const bool wasUnloaded = picture.Unloaded();
    AnsiString png = picture.EnsurePngData();
    if (wasUnloaded && IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    return png;
}

} // namespace

AnsiString DrawSymbolGlyphPng(const WideString &face, const TCharAttrs &key, uint32_t color,
                              char16_t code)
{
    const WideString family = platform::SubstituteFamily(face);
    QFont font(QString::fromStdU16String(family.empty() ? face : family));
    // Sizes are in half points and an odd one loses its half: 25 gives 12 points, which is 16
    // pixels at 96 dpi.
    const double points = std::max(1, key[caSize] / 2);
    font.setPixelSize(std::max(1, static_cast<int>(points * kScreenDpi / kPointsPerInch)));
    font.setBold(key[caBold] == 1);
    font.setItalic(key[caItalic] == 1);
    const QString text{QChar(code)};
    const QFontMetrics metrics(font);
    // A character without width would give an empty image that cannot be painted on, so each side
    // is at least one pixel.
    const QSize size(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColorOf(color));
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    TBitmap bitmap = TBitmap::FromImage(image);
    ConvertToPaletteBitmap(bitmap);
    return TPNGImage(std::move(bitmap)).SaveToBytes();
}

void WriteHtmlGlyph(THtmlParWriter &w, char16_t code)
{
    if (w.State.OutputFolder.empty()) {
        // Nowhere to put a picture: the character in its font.
        w.Pending += "<span style=\"font-family:" + CssFontName(HtmlFontName(w.Run[caFont])) +
                     "\">" + HtmlEscapeText(std::u16string_view(&code, 1)) + "</span>";
        return;
    }
    const WideString name = GlyphFile(w, code);
    FlushHtmlRun(w);
    w.Write("<img alt=\"\" src=\"" +
            HtmlEscapeAttribute(HtmlUrlPath(HtmlPictureSource(w.State, name))) + "\">");
}

void WriteHtmlShape(THtmlParWriter &w, TShape &shape)
{
    if (shape.IsHorizontalRule()) {
        // An hr cannot stand inside a p, so the paragraph is closed first. The line then goes out
        // through HtmlWrite, since w.Write would open the p again.
        w.CloseParagraph();
        HtmlWrite(w.State, HorizontalRule(shape) + "\r\n");
        return;
    }
    const THtmlExportSettings &settings = w.State.Export;
    // The map and the names have to be filled before paragraphs are written; a shape with no entry
    // or an index outside the names gets neither markup nor a file.
    const auto found = settings.PictureOfShape.find(&shape);
    if (found == settings.PictureOfShape.end() || found->second < 0 ||
        found->second >= static_cast<int32_t>(settings.PictureNames.size()))
        return;
    const WideString &name = settings.PictureNames[static_cast<size_t>(found->second)];
    WriteHtmlPictureBytes(w.State, name, PictureBytes(shape));
    FlushHtmlRun(w);
    w.Write("<img alt=\"\" src=\"" +
            HtmlEscapeAttribute(HtmlUrlPath(HtmlPictureSource(w.State, name))) + "\"" +
            PictureSizeMarkup(w, shape));
}
