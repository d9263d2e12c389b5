/*
 * Holds a working copy of the properties of the chosen pictures and applies a dialog edit to the
 * ones it suits. Construction pairs shapes with properties and reads the facts of the picture
 * files once; after that the setters change the copies, Shown and Enabled are derived from them
 * afresh, and EditedProps hands them back. An inline picture gets its size from natural size and
 * percent, a floating one from its rectangle, so most size and position code first asks which it
 * is. The aspect ratio is remembered beside the properties, so locked resizing works from one
 * fixed ratio and rounding does not build up.
 */
#include "dialogs/format/PictureFormatModel.h"

#include "document/shapes/ShapeWrapStyle.h"
#include "document/shapes/TShape.h"
#include "foundation/text/NumberFormatting.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeAnchorLine.h"
#include "layout/shapes/ShapeFlow.h"
#include "platform/MulDiv.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

using platform::MulDiv;

struct WrapStyleKind
{
    int32_t kind;
    bool behind;
};

// Indexed by wrap style, so the order must match the style numbers WrapStyleOf returns. The last
// two rows share a kind and differ in whether the picture lies behind the text.
constexpr WrapStyleKind kWrapStyleKinds[kPictureWrapStyles] = {
    {kWrapInline, false},    {kWrapSquare, false}, {kWrapTight, true}, {kWrapThrough, true},
    {kWrapTopBottom, false}, {kWrapNone, true},    {kWrapNone, false},
};

// The order of the wd constants and of PictureShownValues::Distances: top, left, right, bottom.
constexpr int32_t kDistanceProps[4] = {kSpWrapDistTop, kSpWrapDistLeft, kSpWrapDistRight,
                                       kSpWrapDistBottom};

bool IsFloating(const TShapeProps &props)
{
    return props.WrapKind != kWrapInline;
}

int32_t PosProp(int32_t axis)
{
    return axis == paHorizontal ? kSpPosH : kSpPosV;
}

int32_t RelProp(int32_t axis)
{
    return axis == paHorizontal ? kSpPosRelH : kSpPosRelV;
}

// One unset side is enough to make the rectangle useless for sums.
bool RectSet(const ShapeRect &r)
{
    return r.Left != kPropUnset && r.Top != kPropUnset && r.Right != kPropUnset &&
           r.Bottom != kPropUnset;
}

int32_t NaturalSide(const TShapeProps &props, int32_t axis)
{
    return axis == paHorizontal ? props.NaturalWidth : props.NaturalHeight;
}

// The picture's size on the page, twips.
int32_t SideOf(const TShapeProps &props, int32_t axis)
{
    if (IsFloating(props))
        return axis == paHorizontal ? props.Rect.Right - props.Rect.Left
                                    : props.Rect.Bottom - props.Rect.Top;
    // A natural width of 3000 twips at 50 percent is 1500 on the page.
    return MulDiv(NaturalSide(props, axis), axis == paHorizontal ? props.ScaleX : props.ScaleY,
                  100);
}

int32_t ScaleOf(const TShapeProps &props, int32_t axis)
{
    if (!IsFloating(props))
        return axis == paHorizontal ? props.ScaleX : props.ScaleY;
    const int32_t natural = NaturalSide(props, axis);
    // The reverse of the inline case: 1500 wide with a natural 3000 is 50 percent. Without a
    // natural size there is nothing to divide by, and 100 is reported.
    return natural > 0 ? MulDiv(SideOf(props, axis), 100, natural) : 100;
}

bool Locked(const TShapeProps &props)
{
    return props.GetProp(kSpLockAspectRatio) != 0;
}

int32_t Rounded(double v)
{
    return static_cast<int32_t>(std::lround(v));
}

// The value every item that passes the filter shares; none when they differ or none passes.
template <class T>
Shared<T> Common(const std::vector<PictureFormatItem> &items,
                 const std::function<bool(const TShapeProps &)> &filter,
                 const std::function<Shared<T>(const TShapeProps &)> &value)
{
    Shared<T> result;
    // A flag is needed because the first value may itself be empty, and an empty value followed by
    // a set one must count as different. Widths 1440 and 1440 give 1440; 1440 and 2880 give none.
    bool first = true;
    for (const PictureFormatItem &item : items) {
        if (!filter(item.Props))
            continue;
        const Shared<T> v = value(item.Props);
        if (first)
            result = v;
        else if (result != v)
            return std::nullopt;
        first = false;
    }
    return result;
}

bool Any(const TShapeProps &)
{
    return true;
}
bool Inline(const TShapeProps &props)
{
    return !IsFloating(props);
}

AnsiString FormatNameOf(const TDocGraphic &picture)
{
    switch (picture.ImageKind) {
    case gkMetafile:
        return picture.FromWindowsMetafile ? "WMF" : "EMF";
    case gkPng:
        return "PNG";
    case gkJpeg:
        return "JPEG";
    case gkSvg:
        return "SVG";
    default:
        return "Unknown";
    }
}

// An inline picture's scale on one axis; with the aspect locked the other follows. Neither
// goes below the smallest scale.
void SetInlineScale(TShapeProps &p, int32_t axis, int32_t scale, double ratio)
{
    // The ratio is width to height on the page, not of the natural size. Natural 2000 x 1000 with
    // ratio 4 and ScaleX 50 is 1000 wide, so it must be 250 high, and ScaleY becomes 2000 * 50 /
    // (1000 * 4) = 25.
    const bool locked = Locked(p);
    // The limit is applied before the other axis is derived, so that axis follows the scale really
    // stored. If the derived scale hits the limit too, the ratio gives way.
    scale = std::max(kMinPictureScale, scale);
    if (axis == paHorizontal) {
        p.ScaleX = scale;
        if (locked && p.NaturalHeight > 0)
            p.ScaleY = std::max(kMinPictureScale, Rounded(double(p.NaturalWidth) * p.ScaleX /
                                                          (p.NaturalHeight * ratio)));
    } else {
        p.ScaleY = scale;
        if (locked && p.NaturalWidth > 0)
            p.ScaleX = std::max(kMinPictureScale, Rounded(double(p.NaturalHeight) * p.ScaleY *
                                                          ratio / p.NaturalWidth));
    }
}

} // namespace

int32_t WrapStyleOf(const TShapeProps &props)
{
    // A kind without a case of its own is shown as square. Wrapping of none is split in two by the
    // behind-document property.
    switch (props.WrapKind) {
    case kWrapInline:
        return pwsInLine;
    case kWrapTopBottom:
        return pwsTopAndBottom;
    case kWrapTight:
        return pwsTight;
    case kWrapThrough:
        return pwsThrough;
    case kWrapNone:
        return props.GetProp(kSpBehindDocument) ? pwsBehind : pwsInFront;
    default:
        return pwsSquare;
    }
}

double AspectRatioOf(const TShapeProps &props)
{
    // Inline sides are left multiplied by their percent, since the factor 100 cancels in the
    // quotient. The subtraction is done in double, where an unset side cannot overflow.
    const double width = IsFloating(props) ? double(props.Rect.Right) - props.Rect.Left
                                           : double(props.NaturalWidth) * props.ScaleX;
    const double height = IsFloating(props) ? double(props.Rect.Bottom) - props.Rect.Top
                                            : double(props.NaturalHeight) * props.ScaleY;
    // An empty or inverted size has no usable ratio and counts as square.
    return width > 0 && height > 0 ? width / height : 1.0;
}

PictureFacts ReadPictureFacts(TShape &shape)
{
    PictureFacts facts;
    const TDocGraphic &picture = shape.Picture();
    facts.FormatName = FormatNameOf(picture);
    const QString file = QString::fromStdU16String(picture.ImageFile());
    if (!file.isEmpty())
        facts.DataSize = QFileInfo(file).size();
    facts.Bitmap = picture.ImageKind == gkPng || picture.ImageKind == gkJpeg;
    if (facts.Bitmap && !file.isEmpty()) {
        // The header gives the size without decoding the picture.
        const QSize size = QImageReader(file).size();
        // An unreadable file reports a size of -1 x -1, which becomes 0 x 0 here.
        facts.PixelWidth = std::max(size.width(), 0);
        facts.PixelHeight = std::max(size.height(), 0);
    }
    // The frame comes from the layout of the anchor line. It stays empty for a picture that is
    // inline in the document, even if the dialog later makes it float, and Reexpress has to cope
    // with that.
    if (IsFloating(shape.Props))
        if (TLine *line = AnchorLineOf(shape); line && line->Box)
            facts.Frame = MakePlacementFrame(*line->Box, *line);
    return facts;
}

PictureFormatModel::PictureFormatModel(const std::vector<TShape *> &shapes,
                                       const std::vector<TShapeProps> &props)
{
    // The two lists are matched by index, and entries beyond the shorter one are dropped.
    for (size_t i = 0; i < shapes.size() && i < props.size(); ++i) {
        PictureFormatItem item;
        item.Shape = shapes[i];
        item.Props = props[i];
        // A missing shape still gives an item, with default facts, so its properties can be shown
        // and edited.
        if (shapes[i])
            item.Facts = ReadPictureFacts(*shapes[i]);
        // Taken from the properties being edited, which may already differ from those of the
        // shape.
        item.AspectRatio = AspectRatioOf(item.Props);
        items_.push_back(std::move(item));
    }
}

PictureFormatModel::PictureFormatModel(std::vector<PictureFormatItem> items)
    : items_(std::move(items))
{
}

std::vector<TShapeProps> PictureFormatModel::EditedProps() const
{
    // The results stand in the order of the items, so the caller can match them to its shapes by
    // index.
    std::vector<TShapeProps> result;
    for (const PictureFormatItem &item : items_)
        result.push_back(item.Props);
    return result;
}

PictureShownValues PictureFormatModel::Shown() const
{
    PictureShownValues shown;
    // The style is compared, not the bare kind, so one picture behind the text and one in front of
    // it share no style.
    shown.WrapStyle = Common<int32_t>(
        items_, Any, [](const TShapeProps &p) { return Shared<int32_t>(WrapStyleOf(p)); });
    // Inline pictures are passed over here and in the position fields below, so they do not blank
    // a value the floating ones share.
    shown.WrapSide = Common<int32_t>(
        items_, IsFloating, [](const TShapeProps &p) { return Shared<int32_t>(p.WrapSide); });
    for (int32_t d = 0; d < 4; ++d)
        shown.Distances[d] = Common<int32_t>(items_, IsFloating, [d](const TShapeProps &p) {
            // Stored in EMU, shown in twips: an inch is 914400 of the one and 1440 of the other,
            // so 114300 shows as 180.
            return Shared<int32_t>(p.GetProp(kDistanceProps[d]) / kEmuPerTwip);
        });
    for (int32_t axis : {paHorizontal, paVertical}) {
        PictureAxisValues &a = shown.Axes[axis];
        a.Absolute = Common<bool>(items_, IsFloating, [axis](const TShapeProps &p) {
            return Shared<bool>(p.GetProp(PosProp(axis)) == kPosAbsolute);
        });
        a.Alignment = Common<int32_t>(items_, IsFloating, [axis](const TShapeProps &p) {
            const int32_t pos = p.GetProp(PosProp(axis));
            // The list row is the distance from kPosLeft. A position outside the aligned range
            // gives no row.
            return pos >= kPosLeft && pos <= kPosRight ? Shared<int32_t>(pos - kPosLeft)
                                                       : Shared<int32_t>();
        });
        a.Relation = Common<int32_t>(items_, IsFloating, [axis](const TShapeProps &p) {
            return Shared<int32_t>(p.GetProp(RelProp(axis)));
        });
        a.Position = Common<int32_t>(items_, IsFloating, [axis](const TShapeProps &p) {
            // The rectangle's edge is an offset to show only while the position is absolute and
            // the rectangle is complete.
            if (p.GetProp(PosProp(axis)) != kPosAbsolute || !RectSet(p.Rect))
                return Shared<int32_t>();
            return Shared<int32_t>(axis == paHorizontal ? p.Rect.Left : p.Rect.Top);
        });
    }
    shown.Width = Common<int32_t>(
        items_, Any, [](const TShapeProps &p) { return Shared<int32_t>(SideOf(p, paHorizontal)); });
    shown.Height = Common<int32_t>(
        items_, Any, [](const TShapeProps &p) { return Shared<int32_t>(SideOf(p, paVertical)); });
    shown.ScaleX = Common<int32_t>(items_, Any, [](const TShapeProps &p) {
        return Shared<int32_t>(ScaleOf(p, paHorizontal));
    });
    shown.ScaleY = Common<int32_t>(
        items_, Any, [](const TShapeProps &p) { return Shared<int32_t>(ScaleOf(p, paVertical)); });
    shown.LockAspect =
        Common<bool>(items_, Any, [](const TShapeProps &p) { return Shared<bool>(Locked(p)); });
    shown.ZoomToFit = Common<bool>(
        items_, Inline, [](const TShapeProps &p) { return Shared<bool>(p.FitToTextWidth); });
    return shown;
}

PictureEnabledControls PictureFormatModel::Enabled() const
{
    PictureEnabledControls enabled;
    const Shared<int32_t> kind = Common<int32_t>(
        items_, Any, [](const TShapeProps &p) { return Shared<int32_t>(p.WrapKind); });
    // No common kind means that the pictures differ or that there are none. The tests below rely
    // on this being checked first, because kind is then empty and must not be read.
    const bool mixed = !kind.has_value();
    enabled.WrapSide =
        mixed || *kind == kWrapSquare || *kind == kWrapTight || *kind == kWrapThrough;
    enabled.TopBottomDistance = mixed || *kind == kWrapSquare || *kind == kWrapTopBottom;
    enabled.Position = std::any_of(items_.begin(), items_.end(),
                                   [](const PictureFormatItem &i) { return IsFloating(i.Props); });
    const PictureShownValues shown = Shown();
    for (int32_t axis : {paHorizontal, paVertical}) {
        const Shared<bool> absolute = shown.Axes[axis].Absolute;
        // An empty value differs from both true and false, so a mixed selection keeps the
        // alignment and the absolute controls enabled together. If the floating pictures are all
        // absolute, just the absolute ones stay enabled.
        enabled.Alignment[axis] = enabled.Position && absolute != true;
        enabled.Absolute[axis] = enabled.Position && absolute != false;
    }
    enabled.ZoomToFit = std::any_of(items_.begin(), items_.end(),
                                    [](const PictureFormatItem &i) { return Inline(i.Props); });
    return enabled;
}

AnsiString PictureFormatModel::Caption() const
{
    if (items_.size() <= 1)
        return "Picture";
    return "Pictures (" + std::to_string(items_.size()) + ")";
}

AnsiString PictureFormatModel::InfoText() const
{
    std::vector<std::pair<AnsiString, int32_t>> formats; // in the order first met
    int64_t total = 0;
    for (const PictureFormatItem &item : items_) {
        auto at = std::find_if(formats.begin(), formats.end(),
                               [&](const auto &f) { return f.first == item.Facts.FormatName; });
        if (at == formats.end())
            formats.push_back({item.Facts.FormatName, 1});
        else
            ++at->second;
        total += item.Facts.DataSize;
    }
    AnsiString text;
    // A single format is named without a count. Two PNG pictures and a JPEG read "Graphic formats:
    // PNG (2), JPEG (1)".
    if (formats.size() == 1) {
        text = "Graphic format: " + formats.front().first;
    } else {
        text = "Graphic formats: ";
        for (size_t i = 0; i < formats.size(); ++i)
            text +=
                (i ? ", " : "") + formats[i].first + " (" + std::to_string(formats[i].second) + ")";
    }
    text += items_.size() == 1 ? "\n\nGraphic file size: " : "\n\nTotal graphic file size: ";
    text += FormatIntSpaced(total) + " bytes\n\n";
    // One picture that is no bitmap, or of another pixel size, drops the line. The test for an
    // empty list comes first because all_of would accept an empty list and front() would then have
    // nothing to return.
    const bool samePixels =
        !items_.empty() &&
        std::all_of(items_.begin(), items_.end(), [&](const PictureFormatItem &i) {
            return i.Facts.Bitmap && i.Facts.PixelWidth == items_.front().Facts.PixelWidth &&
                   i.Facts.PixelHeight == items_.front().Facts.PixelHeight;
        });
    if (samePixels)
        text += "Original size in pixels: " + FormatIntSpaced(items_.front().Facts.PixelWidth) +
                " x " + FormatIntSpaced(items_.front().Facts.PixelHeight);
    return text;
}

int32_t PictureFormatModel::LargestNaturalSide() const
{
    int32_t largest = 0;
    for (const PictureFormatItem &item : items_)
        largest = std::max({largest, item.Props.NaturalWidth, item.Props.NaturalHeight});
    return largest;
}

// Items without a shape are skipped, since both the change of style and the tracing of the outline
// work on the shape.
void PictureFormatModel::SetWrapStyle(int32_t style)
{
    if (style < 0 || style >= kPictureWrapStyles)
        return;
    const WrapStyleKind wanted = kWrapStyleKinds[style];
    for (PictureFormatItem &item : items_) {
        if (!item.Shape)
            continue;
        SetShapeWrapStyle(*item.Shape, item.Props, wanted.kind, wanted.behind);
        // Tight and through wrapping follow the picture's outline unless one was drawn.
        if ((wanted.kind == kWrapTight || wanted.kind == kWrapThrough) &&
            !item.Props.HasCustomWrapPolygon())
            item.Props.WrapPolygon = item.Shape->Picture().TraceWrapContour();
    }
}

void PictureFormatModel::SetWrapSide(int32_t side)
{
    for (PictureFormatItem &item : items_)
        if (IsFloating(item.Props))
            item.Props.WrapSide = side;
}

void PictureFormatModel::SetDistance(int32_t which, int32_t twips)
{
    if (which < wdTop || which > wdBottom)
        return;
    // The limit is in twips and so is applied before the conversion; 180 twips are stored as
    // 114300 EMU.
    twips = std::clamp(twips, 0, kMaxWrapDistanceTwips);
    for (PictureFormatItem &item : items_)
        if (IsFloating(item.Props))
            item.Props.SetProp(kDistanceProps[which], twips * kEmuPerTwip);
}

// Switches to alignment without disturbing pictures that are already aligned: those keep their row
// and reference, and the rest start at the left or top of the margin.
void PictureFormatModel::ChooseAlignment(int32_t axis)
{
    for (PictureFormatItem &item : items_) {
        const int32_t pos = item.Props.GetProp(PosProp(axis));
        if (!IsFloating(item.Props) || (pos >= kPosLeft && pos <= kPosRight))
            continue;
        item.Props.SetProp(PosProp(axis), kPosLeft);
        item.Props.SetProp(RelProp(axis), kRelMargin);
    }
}

// Undoes the row numbering of Shown, with row 0 as kPosLeft. The reference is not changed.
void PictureFormatModel::SetAlignment(int32_t axis, int32_t row)
{
    for (PictureFormatItem &item : items_)
        if (IsFloating(item.Props))
            item.Props.SetProp(PosProp(axis), kPosLeft + row);
}

void PictureFormatModel::SetRelation(int32_t axis, int32_t relation)
{
    for (PictureFormatItem &item : items_) {
        if (!IsFloating(item.Props))
            continue;
        const int32_t pos = item.Props.GetProp(PosProp(axis));
        // An absolute offset is measured from its reference, so a new reference needs a new offset
        // or the picture would move. An aligned picture stores no such offset and simply takes the
        // new reference.
        if (pos == kPosAbsolute)
            Reexpress(item, axis, pos, relation);
        else
            item.Props.SetProp(RelProp(axis), relation);
    }
}

void PictureFormatModel::ChooseAbsolute(int32_t axis)
{
    // Pictures that are already absolute are left out, because the call would replace the
    // reference they have with the column.
    for (PictureFormatItem &item : items_)
        if (IsFloating(item.Props) && item.Props.GetProp(PosProp(axis)) != kPosAbsolute)
            Reexpress(item, axis, kPosAbsolute, kRelColumn);
}

void PictureFormatModel::SetAbsolutePosition(int32_t axis, int32_t twips)
{
    twips = std::clamp(twips, -kMaxAbsolutePositionTwips, kMaxAbsolutePositionTwips);
    for (PictureFormatItem &item : items_) {
        ShapeRect &r = item.Props.Rect;
        if (!IsFloating(item.Props) || !RectSet(r))
            continue;
        if (axis == paHorizontal) {
            // The far edge is moved first, while the old near edge still gives the size: 100 to
            // 600 moved to 300 becomes 800 on the right, then 300 on the left.
            r.Right = twips + (r.Right - r.Left);
            r.Left = twips;
        } else {
            r.Bottom = twips + (r.Bottom - r.Top);
            r.Top = twips;
        }
    }
}

// The place where the picture stands now, kept while its position and reference change.
void PictureFormatModel::Reexpress(PictureFormatItem &item, int32_t axis, int32_t position,
                                   int32_t relation)
{
    TShapeProps &props = item.Props;
    // Without a frame or a complete rectangle the present place cannot be worked out, so the codes
    // change and the stored offsets stay.
    if (!item.Shape || !item.Facts.Frame || !RectSet(props.Rect)) {
        props.SetProp(PosProp(axis), position);
        props.SetProp(RelProp(axis), relation);
        return;
    }
    const PlacementFrame &frame = *item.Facts.Frame;
    // Unchanged, the picture stands where layout placed it.
    const TRect now = item.Shape->Page && props == item.Shape->Props
                          ? item.Shape->PlacedRect
                          : item.Shape->ComputePlacement(props.Rect, frame, props);
    // These writes come after the place was computed, because ComputePlacement reads the old
    // position and reference from the same properties.
    props.SetProp(PosProp(axis), position);
    props.SetProp(RelProp(axis), relation);
    // The conversion gets a copy, so anything it changes in the properties stays out of the item.
    TShapeProps scratch = props;
    ShapeRect stored;
    TShape::RectToRelativePosition(now, frame, stored, scratch);
    // The result covers both axes, but the other axis kept its position and reference and so keeps
    // its stored edges too.
    if (axis == paHorizontal) {
        props.Rect.Left = stored.Left;
        props.Rect.Right = stored.Right;
    } else {
        props.Rect.Top = stored.Top;
        props.Rect.Bottom = stored.Bottom;
    }
}

void PictureFormatModel::SetSide(PictureFormatItem &item, int32_t axis, int32_t twips)
{
    TShapeProps &p = item.Props;
    const bool locked = Locked(p);
    // Items handed in ready-made may carry no ratio; 1.0 then avoids a division by zero.
    const double ratio = item.AspectRatio > 0 ? item.AspectRatio : 1.0;
    if (IsFloating(p)) {
        if (!RectSet(p.Rect))
            return;
        if (axis == paHorizontal) {
            // The left and top edges stay put and the picture grows right and down. With ratio 1.5
            // and the aspect locked, a width of 3000 gives a height of 2000.
            p.Rect.Right = p.Rect.Left + twips;
            if (locked)
                p.Rect.Bottom = p.Rect.Top + Rounded(twips / ratio);
        } else {
            p.Rect.Bottom = p.Rect.Top + twips;
            if (locked)
                p.Rect.Right = p.Rect.Left + Rounded(twips * ratio);
        }
        return;
    }
    const int32_t natural = NaturalSide(p, axis);
    // The size becomes a whole percent of the natural side, so it may be met only roughly: 333
    // twips of a natural 1000 is 33 percent, which is 330. A picture without a natural size is
    // left alone.
    if (natural > 0)
        SetInlineScale(p, axis, MulDiv(twips, 100, natural), ratio);
}

// The pictures all get the same width, but a locked one takes its height from its own ratio, so
// the heights may differ.
void PictureFormatModel::SetWidth(int32_t twips)
{
    for (PictureFormatItem &item : items_)
        SetSide(item, paHorizontal, twips);
}

void PictureFormatModel::SetHeight(int32_t twips)
{
    for (PictureFormatItem &item : items_)
        SetSide(item, paVertical, twips);
}

void PictureFormatModel::SetScale(int32_t axis, int32_t percent)
{
    percent = std::clamp(percent, kMinPictureScale, kMaxPictureScale);
    for (PictureFormatItem &item : items_) {
        // A floating picture has its size in the rectangle, so the percent is first turned into
        // twips: 150 percent of a natural 4000 is 6000. An inline one stores the percent itself.
        if (IsFloating(item.Props) && NaturalSide(item.Props, axis) > 0)
            SetSide(item, axis, MulDiv(NaturalSide(item.Props, axis), percent, 100));
        else
            SetInlineScale(item.Props, axis, percent,
                           item.AspectRatio > 0 ? item.AspectRatio : 1.0);
    }
}

void PictureFormatModel::SetLockAspect(bool locked)
{
    for (PictureFormatItem &item : items_) {
        item.Props.SetProp(kSpLockAspectRatio, locked ? 1 : 0);
        // The ratio is read again at this moment, so a picture freely stretched to 3000 x 1000 is
        // locked at 3 and not at its natural shape.
        item.AspectRatio = AspectRatioOf(item.Props);
    }
}

// Floating pictures are skipped, in step with Shown, which reads this setting from inline ones
// alone.
void PictureFormatModel::SetZoomToFit(bool zoom)
{
    for (PictureFormatItem &item : items_)
        if (!IsFloating(item.Props))
            item.Props.FitToTextWidth = zoom;
}
