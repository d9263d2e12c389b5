/*
 * Paints a small picture of a list, with its labels, style names and bars standing for text, into
 * a bitmap that is then copied onto the canvas. MakeItem turns each level into a measured
 * PreviewItem, the measurements fill a TListPreviewFrame, and the geometry computed from that
 * frame tells where the lines go. Measuring therefore has to be finished before anything of the
 * list is drawn. Fonts are owned by the items or by local pointers and must be deselected from the
 * device context before they are destroyed.
 */
#include "sideboard/lists/DrawListPreview.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/shapes/TDocGraphic.h"
#include "document/shapes/TShape.h"
#include "document/styles/TStyle.h"
#include "editing/lists/ListPreviewLabel.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/DeviceContext.h"
#include "platform/LengthUnits.h"
#include "platform/fonts/FontHandle.h"

#include <QImage>

#include <algorithm>
#include <memory>

namespace {

constexpr char16_t kNoListText[] = u"(No list)";
constexpr char16_t kMixedListsText[] = u"(None)";
constexpr char16_t kDefaultMarkText[] = u"D";
constexpr char16_t kUiFace[] = u"Arial";
constexpr char16_t kDefaultMarkFace[] = u"Times New Roman";
constexpr int32_t kUiPoints = 10;
constexpr int32_t kStyleNamePoints = 8;
constexpr int32_t kMarkSmallPoints = 7;
constexpr int32_t kMarkPoints = 8;
constexpr int32_t kMarkSmallBelow = 120;
// Caps a label at 36 half-points, which is 18 points, however large the level's own size is.
constexpr int32_t kMaxLabelHalfPoints = 36;
// Indents are drawn at a fifth of their real width so that deep levels still fit the preview.
constexpr int32_t kIndentDivisor = 5;
constexpr int32_t kLabelInset = 7;
constexpr int32_t kLabelGap = 7;
constexpr int32_t kNameGap = 5;
constexpr int32_t kAfterNamesGap = 3;
constexpr int32_t kNamesMargin = 8;
constexpr int32_t kBarHeight = 3;
constexpr int32_t kPictureHeightPercent = 85;
constexpr int32_t kPictureBox = 60;
constexpr int32_t kLabelOnlyPercent = 90;
constexpr int32_t kMinPictureSide = 2;
// Indexed by the list's Kind(), which must therefore stay within 0 to 2.
constexpr uint32_t kKindMarkColors[] = {0x0000FF, 0x008000, 0xFF0000};
constexpr int32_t kBoldWeight = 700;

// Whole-number division drops the fraction: at 96 pixels and 72 points per inch, 10 points give
// 960 / 72 = 13 pixels.
int32_t PointsToPixels(int32_t points)
{
    return points * kStandardPixelsPerInch / kPointsPerInch;
}

std::unique_ptr<platform::FontHandle> MakeFont(const WideString &face, int32_t points,
                                               bool bold = false, bool italic = false,
                                               uint8_t charSet = platform::kDefaultCharSet)
{
    platform::FontDescription d;
    d.face = face;
    // A negative height follows the Windows convention of asking for a character height rather
    // than a line height. The lower bound of 1 keeps it from becoming 0.
    d.height = -std::max(1, PointsToPixels(points));
    d.weight = bold ? kBoldWeight : 0;
    d.italic = italic;
    d.charSet = charSet;
    return platform::FontHandle::Create(d);
}

// Adds up the widths of single UTF-16 units, without kerning.
int32_t TextWidth(const platform::FontHandle &font, std::u16string_view text)
{
    int32_t width = 0;
    for (char16_t c : text)
        width += font.CharWidth(c);
    return width;
}

// Handles count from 1 to ListHandleCount() inclusive. A list that is not in this document gives
// kNoHandle, which callers treat as nothing to look up.
ObjectHandle HandleOfList(const TDoc &doc, const TAutoList *list)
{
    for (ObjectHandle h = 1; h <= doc.ListHandleCount(); ++h)
        if (doc.List(h) == list)
            return h;
    return kNoHandle;
}

// The character format the labels of a level start from: that of the end of the first
// paragraph of the list at that level (any level for single-level lists).
TCharAttrs PreviewLabelFormat(TDoc &doc, const TGenerateListPreviewOptions &options, int32_t level)
{
    // Starts from the defaults, so a caller gets a complete format even when no list is given, the
    // list is not in the document or no paragraph uses it.
    TCharAttrs format;
    SetDefaultCharAttrs(format);
    const ObjectHandle list = options.List ? HandleOfList(doc, options.List) : kNoHandle;
    if (list == kNoHandle)
        return format;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TParAttrs &attrs = doc.ParagraphAt(i)->Attrs();
        if (attrs.List != list || (!options.List->SingleLevel && attrs.ListLevel != level))
            continue;
        // Offset Length() is the position behind the last character. What remains unset there is
        // filled from the defaults, so the result has no gaps.
        GetParCharFormatAt(doc, i, doc.ParagraphAt(i)->Length(), format);
        FillUnsetCharAttrs(format, DefaultCharAttrs());
        break;
    }
    return format;
}

// One level ready to draw. The font belongs to the item, while Picture points to a shape owned by
// a document. LabelX and TextX are measured before the label inset is added; TextX places the
// second line's bar.
struct PreviewItem
{
    WideString Label;
    std::unique_ptr<platform::FontHandle> Font;
    uint32_t Color = 0;
    TShape *Picture = nullptr;
    TPoint PictureSize{};
    int32_t LabelX = 0;
    int32_t TextX = 0;
    int32_t LabelWidth = 0;
    bool FollowNothing = false;
    WideString Names;
};

// Keeps a bullet from taking on the bold, italic, capitals or spacing of the paragraph's text. It
// is applied to the inherited format alone, so values set in the level's own label format still
// count.
void ClearBulletAttrs(TCharAttrs &format)
{
    for (int attr : {caBold, caItalic, caStrike, caDoubleStrike, caSmallCaps, caAllCaps,
                     caVerticalPos, caSpacing, caKerning})
        format[attr] = 0;
}

// The picture is first scaled to 85 percent of the font height, then reduced in proportion if it
// exceeds the box. With font height 24, a natural size of 600 by 100 and a box of 60 by 60, it
// becomes 120 by 20, then the scale 0.5 gives 60 by 10.
TPoint FitPreviewPicture(const TShape &shape, int32_t fontHeight, TPoint box)
{
    // A natural size of 0 is raised to 1, since h is a divisor below.
    const int32_t w = std::max(1, shape.Props.NaturalWidth);
    const int32_t h = std::max(1, shape.Props.NaturalHeight);
    int64_t height = int64_t(fontHeight) * kPictureHeightPercent / 100;
    int64_t width = height * w / h;
    if (width > box.x || height > box.y) {
        const double scale = std::min(double(box.x) / double(std::max<int64_t>(1, width)),
                                      double(box.y) / double(std::max<int64_t>(1, height)));
        width = int64_t(double(width) * scale);
        height = int64_t(double(height) * scale);
    }
    // A very flat or narrow picture would shrink to nothing; each side keeps at least 2 pixels,
    // even if the proportions suffer.
    return {int32_t(std::max<int64_t>(kMinPictureSide, width)),
            int32_t(std::max<int64_t>(kMinPictureSide, height))};
}

WideString JoinedNames(const TGenerateListPreviewOptions &options, int32_t item)
{
    WideString names;
    if (options.HideStyleNames)
        return names;
    // Names appear in the order of StyleNames, joined with a comma and a space; an item with no
    // names gives an empty text.
    for (const TPreviewStyleName &name : options.StyleNames)
        if (name.Level == item)
            names += (names.empty() ? u"" : u", ") + name.Name;
    return names;
}

// Gathers everything needed to draw one level and measures it. The formats are layered: the
// document's format for the level lies underneath, and the level's own label format wins wherever
// it is set.
PreviewItem MakeItem(TDoc &doc, const TAutoList &list, int32_t item,
                     const TGenerateListPreviewOptions &options, uint32_t flags, const TRect &rect)
{
    PreviewItem out;
    const int32_t levelIndex = list.SingleLevel ? 0 : item;
    const TListLevel &level = list.Levels[levelIndex];
    TCharAttrs format = PreviewLabelFormat(doc, options, levelIndex);
    // Has to come before the fill below, which would otherwise copy the text's attributes into the
    // bullet's label.
    if (IsBulletFormat(level.NumberFormat))
        ClearBulletAttrs(format);
    TCharAttrs label = level.LabelFormat;
    FillUnsetCharAttrs(label, format);
    const TRegFont *font = FontManager().Font(label[caFont]);
    const WideString face = font ? font->name : WideString(kUiFace);
    // Sizes are in half-points: 24 gives a 12 point font, and 72 is capped to 36 and gives 18
    // points.
    const int32_t halfPoints = std::min(kMaxLabelHalfPoints, label[caSize]);
    out.Font = MakeFont(face, std::max(1, halfPoints / 2), label[caBold] == 1, label[caItalic] == 1,
                        uint8_t(font ? font->charSet : platform::kDefaultCharSet));
    // The automatic colour and any negative value are replaced by the palette's text colour; other
    // values are used as they are.
    out.Color = label[caColor] == kAutoColor || label[caColor] < 0
                    ? ColorManager().ActivePalette().Color(csAutoText)
                    : uint32_t(label[caColor]);
    out.Label = GetListLabelText(doc, list, item);
    // Small capitals are shown as full capitals. Characters from 0x80 up are left alone, as
    // toupper is asked about ASCII alone.
    if (label[caSmallCaps] == 1 || label[caAllCaps] == 1)
        std::transform(out.Label.begin(), out.Label.end(), out.Label.begin(),
                       [](char16_t c) { return c < 0x80 ? char16_t(std::toupper(c)) : c; });
    const TParAttrs &par = level.ParFormat;
    const int32_t left = IsParAttrUnset(par, pfLeftIndent) ? 0 : TwipsToPixels(par.LeftIndent);
    const int32_t first = IsParAttrUnset(par, pfFirstIndent) ? 0 : TwipsToPixels(par.FirstIndent);
    // The two indents are divided separately. A left indent of 48 pixels with a first indent of
    // -24 gives 9 - 4 = 5 for the label and 9 for the text, so a hanging indent still shows.
    out.LabelX = left / kIndentDivisor + first / kIndentDivisor;
    out.TextX = left / kIndentDivisor;
    out.FollowNothing = level.Option(loFollow) == lfNothing;
    // A shape handle has meaning only within its document, so the picture is looked up in the
    // list's owner when it has one, not in the document being previewed.
    TDoc *owner = list.Owner ? list.Owner : &doc;
    out.Picture = level.PictureBullet != kNoHandle ? owner->Shape(level.PictureBullet) : nullptr;
    if (out.Picture) {
        // A preview of the label alone lets the picture fill up to 90 percent of the rectangle; in
        // the line view it has to fit 60 by 60 pixels.
        const TPoint box = (flags & lpLabelOnly) ? TPoint{rect.Width() * kLabelOnlyPercent / 100,
                                                          rect.Height() * kLabelOnlyPercent / 100}
                                                 : TPoint{kPictureBox, kPictureBox};
        out.PictureSize = FitPreviewPicture(*out.Picture, out.Font->Metrics().height, box);
        out.LabelWidth = out.PictureSize.x;
    } else {
        out.LabelWidth = TextWidth(*out.Font, out.Label);
    }
    // All items of a single-level list show the names of level 0.
    out.Names = JoinedNames(options, list.SingleLevel ? 0 : item);
    return out;
}

void DrawLabel(platform::DeviceContext &dc, PreviewItem &item, int32_t x, int32_t centre)
{
    if (item.Picture) {
        // The bottom is the top plus the full height, so odd heights lose no pixel: a height of 15
        // runs from centre - 7 to centre + 8.
        const TRect box{x, centre - item.PictureSize.y / 2, x + item.PictureSize.x,
                        centre - item.PictureSize.y / 2 + item.PictureSize.y};
        TDocGraphic &picture = item.Picture->Picture();
        // A picture that was unloaded is set back to unloaded after drawing, so showing a preview
        // does not leave its data in memory.
        const bool wasUnloaded = picture.Unloaded();
        picture.Draw(dc, box, false);
        if (wasUnloaded)
            picture.SetUnloaded(true);
        return;
    }
    dc.SelectFont(item.Font.get());
    dc.SetTextColor(item.Color);
    dc.TextOut(x, centre - item.Font->Metrics().height / 2, item.Label);
}

void DrawCentredMessage(platform::DeviceContext &dc, const TRect &area, std::u16string_view text)
{
    auto font = MakeFont(kUiFace, kUiPoints);
    dc.SelectFont(font.get());
    dc.SetTextColor(ColorManager().ActivePalette().Color(csAutoText));
    // Uses the area's size but not its position, because drawing happens in a bitmap whose origin
    // is 0, 0.
    dc.TextOut((area.Width() - TextWidth(*font, text)) / 2,
               (area.Height() - font->Metrics().height) / 2, text);
    dc.SelectFont(nullptr);
}

void DrawBar(platform::DeviceContext &dc, int32_t from, int32_t to, int32_t centre, uint32_t color)
{
    // A label or style names reaching the right edge leave no room, and then no bar is drawn.
    // Otherwise it covers three pixel rows, from centre - 1 to centre + 1.
    if (to > from)
        dc.FillRect({from, centre - kBarHeight / 2, to, centre - kBarHeight / 2 + kBarHeight},
                    ColorManager().AdjustToBackground(color));
}

void DrawDefaultMark(platform::DeviceContext &dc, const TAutoList &list, int32_t width,
                     int32_t height)
{
    auto font =
        MakeFont(kDefaultMarkFace, height < kMarkSmallBelow ? kMarkSmallPoints : kMarkPoints, true);
    dc.SelectFont(font.get());
    dc.SetTextColor(ColorManager().AdjustToBackground(kKindMarkColors[list.Kind()]));
    const int32_t markRight = 3;
    dc.TextOut(width - markRight - TextWidth(*font, kDefaultMarkText), 1, kDefaultMarkText);
    dc.SelectFont(nullptr);
}

} // namespace

void DrawListPreview(TPreviewedList previewed, int32_t level, TDoc &doc, uint32_t background,
                     TListPreviewLayout *layout, const TGenerateListPreviewOptions &options,
                     uint32_t flags, int32_t levelsShown, const TRect &rect, QImage &canvas)
{
    // Cleared before the early return, so a caller never reads old positions when the rectangle is
    // empty or there is no list to lay out.
    if (layout)
        *layout = TListPreviewLayout{};
    if (rect.IsEmpty())
        return;
    // From here on coordinates are relative to the bitmap; rect's own position matters again only
    // in the final copy.
    QImage bitmap(rect.Width(), rect.Height(), QImage::Format_RGB32);
    platform::DeviceContext dc(bitmap);
    dc.FillRect({0, 0, rect.Width(), rect.Height()}, background);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // Mixed is decided first for the wording, so mixed lists get their own text whether or not a
    // list is given.
    if (!previewed.List || previewed.Mixed) {
        DrawCentredMessage(dc, rect, previewed.Mixed ? kMixedListsText : kNoListText);
    } else {
        const TAutoList &list = *previewed.List;
        const int32_t count = list.UsedLevelCount();
        std::vector<PreviewItem> items;
        auto ui = MakeFont(kUiFace, kUiPoints);
        auto names = MakeFont(kUiFace, kStyleNamePoints);
        TListPreviewFrame frame;
        frame.SingleLevel = list.SingleLevel != 0;
        frame.Level = level;
        frame.LevelsShown = levelsShown;
        frame.Width = rect.Width();
        frame.Height = rect.Height();
        frame.LineHeight = ui->Metrics().height;
        // Items are made for all levels, so any of them can be indexed below. Levels beyond the
        // used count do not raise the line height, but they do count towards the content width.
        for (int32_t i = 0; i < kListLevelCount; ++i) {
            items.push_back(MakeItem(doc, list, i, options, flags, rect));
            PreviewItem &item = items.back();
            if (i < count) {
                frame.LineHeight =
                    std::max({frame.LineHeight, item.Font->Metrics().height, item.PictureSize.y});
            }
            // Style names are measured in the smaller names font, the same one that draws them
            // below.
            const int32_t namesWidth =
                item.Names.empty() ? 0 : TextWidth(*names, item.Names) + kNamesMargin;
            frame.ContentWidth = std::max(frame.ContentWidth, item.LabelX + 2 * kLabelInset +
                                                                  item.LabelWidth + namesWidth);
        }
        const TListPreviewGeometry g = ComputeListPreviewGeometry(frame);
        if (layout)
            *layout = ComputeListPreviewLayout(frame, g);
        if (flags & lpLabelOnly) {
            // The clamp keeps a level outside 0 to 8 from indexing past the items.
            PreviewItem &item = items[frame.SingleLevel ? 0 : std::clamp(level, 0, 8)];
            DrawLabel(dc, item, (rect.Width() - item.LabelWidth) / 2, rect.Height() / 2);
        } else {
            for (int32_t j = g.First; j <= g.LastItem(); ++j) {
                PreviewItem &item = items[j];
                const int32_t x = item.LabelX + kLabelInset;
                DrawLabel(dc, item, x, g.LineCentre(j, 0));
                // The bar stands for the text after the label. When the level has nothing
                // following its number, the bar touches the label; otherwise a gap of 7 pixels
                // separates them.
                int32_t bar = x + item.LabelWidth + (item.FollowNothing ? 0 : kLabelGap);
                if (!item.Names.empty()) {
                    dc.SelectFont(names.get());
                    dc.SetTextColor(ColorManager().AdjustToBackground(kSilver));
                    dc.TextOut(bar + kNameGap, g.LineCentre(j, 0) - names->Metrics().height / 2,
                               item.Names);
                    // Moves the bar behind the names so that it does not run through them.
                    bar += kNameGap + TextWidth(*names, item.Names) + kAfterNamesGap;
                }
                // The chosen level stands out by a black first bar. A single-level list has no
                // chosen level, so its bars stay silver.
                const bool current = !frame.SingleLevel && j == level;
                DrawBar(dc, bar, rect.Width() - kLabelInset, g.LineCentre(j, 0),
                        current ? kBlack : kSilver);
                // The second line has no label and starts at the text indent, which makes the
                // difference between first line and left indent visible.
                DrawBar(dc, item.TextX + kLabelInset, rect.Width() - kLabelInset,
                        g.LineCentre(j, 1), kSilver);
            }
        }
        if (flags & lpDefaultMark)
            DrawDefaultMark(dc, list, rect.Width(), rect.Height());
        // The names font and the items' fonts were local to the block just left or are about to
        // go, so none may stay selected.
        dc.SelectFont(nullptr);
    }
    platform::DeviceContext target(canvas);
    target.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), bitmap, 0, 0,
                  platform::BlitMode::Copy);
}

// Adds to names without clearing it, and adds nothing when the list does not belong to the
// document. The entries have the form that JoinedNames reads from the preview options.
void CollectPreviewStyleNames(const TDoc &doc, const TAutoList &list,
                              std::vector<TPreviewStyleName> &names)
{
    const ObjectHandle handle = HandleOfList(doc, &list);
    if (handle == kNoHandle)
        return;
    for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
        const TStyle &style = doc.Styles()[i];
        if (style.ParAttrs.List != handle)
            continue;
        // A style that names the list but no level counts as level 0, as does every style of a
        // single-level list, whatever level it carries.
        const int32_t level = list.SingleLevel || IsParAttrUnset(style.ParAttrs, pfListLevel)
                                  ? 0
                                  : style.ParAttrs.ListLevel;
        names.push_back({style.Name, level});
    }
}
