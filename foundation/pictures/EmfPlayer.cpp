// The EMF records a document's pictures use, played onto a MetafileCanvas.
#include "foundation/pictures/MetafileFormats.h"

#include "platform/LittleEndianView.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <bit>

namespace metafile {

namespace {

using platform::LittleEndianView;

// Spells " EMF" when the four bytes are read in little-endian order; ReadEmfLayout looks for it at
// offset 40 of the header record.
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr size_t kRecordHeaderSize = 8;
// The fields ReadEmfLayout takes end with the millimetre height at offset 84, so a header of at
// least 88 bytes holds them.
constexpr size_t kEmfHeaderMinSize = 88;
constexpr size_t kMaxObjectSlots = 0xFFFF;

// Record type numbers of the EMF format. Enumerators without a value continue from the one above,
// so inserting or removing one shifts those after it up to the next explicit number. PlayPoly also
// relies on the types from kPolyBezier to kPolyPolygon having the same order as their 16-bit
// forms.
enum EmfRecord : uint32_t
{
    kHeader = 1,
    kPolyBezier,
    kPolygon,
    kPolyline,
    kPolyBezierTo,
    kPolylineTo,
    kPolyPolyline,
    kPolyPolygon,
    kSetWindowExtEx,
    kSetWindowOrgEx,
    kSetViewportExtEx,
    kSetViewportOrgEx,
    kEof = 14,
    kSetPixelV,
    kSetMapMode = 17,
    kSetBkMode,
    kSetPolyFillMode,
    kSetRop2,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect,
    kScaleViewportExtEx,
    kScaleWindowExtEx,
    kSaveDc,
    kRestoreDc,
    kSetWorldTransform,
    kModifyWorldTransform,
    kSelectObject,
    kCreatePen,
    kCreateBrushIndirect,
    kDeleteObject,
    kAngleArc,
    kEllipse,
    kRectangle,
    kRoundRect,
    kArc,
    kChord,
    kPie,
    kLineTo = 54,
    kArcTo,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath,
    kCloseFigure,
    kFillPath,
    kStrokeAndFillPath,
    kStrokePath,
    kSelectClipPath = 67,
    kAbortPath,
    kFillRgn = 71,
    kExtSelectClipRgn = 75,
    kBitBlt,
    kStretchBlt,
    kSetDiBitsToDevice = 80,
    kStretchDiBits,
    kExtCreateFontIndirectW,
    kExtTextOutA,
    kExtTextOutW,
    kPolyBezier16,
    kPolygon16,
    kPolyline16,
    kPolyBezierTo16,
    kPolylineTo16,
    kPolyPolyline16,
    kPolyPolygon16,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt,
    kExtCreatePen,
    kAlphaBlend = 114,
    kGradientFill = 118,
};

// One record: its type and its bytes (header included), read through a checked view.
struct Record
{
    uint32_t type;
    // Offsets passed to the view count from the start of the record, so the payload begins at 8,
    // after type and size.
    LittleEndianView view;

    QPointF Point(size_t at) const { return QPointF(view.S32(at), view.S32(at + 4)); }
    // Takes the two corners as they stand, so a right edge left of the left one gives a negative
    // width; RegionRects normalises what it gets from here.
    QRectF Box(size_t at) const
    {
        return QRectF(QPointF(view.S32(at), view.S32(at + 4)),
                      QPointF(view.S32(at + 8), view.S32(at + 12)));
    }
    // Reinterprets the stored 32 bits. A numeric conversion would turn 1.0, stored as 0x3F800000,
    // into 1065353216.
    float Float(size_t at) const { return std::bit_cast<float>(view.U32(at)); }
};

// count points from at, 32-bit or 16-bit pairs; nullopt when they do not fit.
std::optional<QPolygonF> Points(const Record &r, size_t at, uint64_t count, bool small)
{
    const size_t size = small ? 4 : 8;
    // The count is compared by division before it is multiplied, so a huge value cannot wrap the
    // size. A 100-byte record admits at most 12 points of 8 bytes here, and Has then settles
    // whether they fit from at.
    if (count > r.view.Size() / size || !r.view.Has(at, size_t(count) * size))
        return std::nullopt;
    QPolygonF points;
    points.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t p = at + i * size;
        points.append(small ? QPointF(r.view.S16(p), r.view.S16(p + 2))
                            : QPointF(r.view.S32(p), r.view.S32(p + 4)));
    }
    return points;
}

// Splits one shared run of points into polygons: polygon count at 24, point total at 28, one count
// per polygon from 32, then the points. Counts 3 and 4 with a total of 7 give points 0 to 2 and 3
// to 6. Points left over after the last count are ignored.
std::optional<std::vector<QPolygonF>> PolyPoints(const Record &r, bool small)
{
    const uint32_t polygons = r.view.U32(24), total = r.view.U32(28);
    const size_t countsAt = 32;
    if (polygons > r.view.Size() / 4 || !r.view.Has(countsAt, size_t(polygons) * 4))
        return std::nullopt;
    const auto all = Points(r, countsAt + size_t(polygons) * 4, total, small);
    if (!all)
        return std::nullopt;
    std::vector<QPolygonF> out;
    qsizetype from = 0;
    for (uint32_t i = 0; i < polygons; ++i) {
        const uint32_t n = r.view.U32(countsAt + i * 4);
        // With a total of 7 and counts 5 and 3, the second polygon finds 2 points left and the
        // whole record is rejected; mid alone would quietly return a shorter polygon.
        if (n > uint64_t(all->size() - from))
            return std::nullopt;
        out.push_back(all->mid(from, qsizetype(n)));
        from += qsizetype(n);
    }
    return out;
}

// Bits 8 to 11 of the style pick the end cap and bits 12 to 15 the join, with round for values not
// named here. Style 0x2200 gives a flat cap and a miter join.
LogPen MakePen(uint32_t style, double width, ColorRef color)
{
    LogPen p;
    p.pen.style = PenStyleOf(style);
    p.pen.width = width;
    p.pen.color = color & 0xFFFFFF;
    const uint32_t end = style & 0xF00, join = style & 0xF000;
    p.pen.cap = end == 0x100   ? platform::PenCap::Square
                : end == 0x200 ? platform::PenCap::Flat
                               : platform::PenCap::Round;
    p.pen.join = join == 0x1000   ? platform::PenJoin::Bevel
                 : join == 0x2000 ? platform::PenJoin::Miter
                                  : platform::PenJoin::Round;
    return p;
}

// Reads a LOGFONTW that starts at at. The orientation at 12 and the precision and quality bytes at
// 24 to 26 are passed over.
LogFont MakeFont(const Record &r, size_t at)
{
    LogFont f;
    platform::FontDescription &d = f.description;
    d.height = r.view.S32(at);
    d.width = r.view.S32(at + 4);
    f.escapement = r.view.S32(at + 8);
    d.weight = r.view.S32(at + 16);
    d.italic = r.view.U8(at + 20) != 0;
    d.underline = r.view.U8(at + 21) != 0;
    d.strikeOut = r.view.U8(at + 22) != 0;
    d.charSet = r.view.U8(at + 23);
    d.pitchAndFamily = r.view.U8(at + 27);
    constexpr size_t kFaceChars = 32;
    // The name field has a fixed length, so the name ends at the first zero, or after 32 units
    // when there is none.
    for (size_t i = 0; i < kFaceChars; ++i) {
        const char16_t c = r.view.U16(at + 28 + 2 * i);
        if (c == 0)
            break;
        d.face += c;
    }
    return f;
}

// The bitmap a record carries at the offsets found at offsetsAt (header offset and size,
// pixels offset and size, relative to the record): none when it has none or it cannot be
// read; offsets outside the record make the record malformed.
std::optional<QImage> RecordDib(const Record &r, size_t offsetsAt, bool &topDown,
                                MetafileCanvas &canvas)
{
    const uint32_t infoAt = r.view.U32(offsetsAt), infoSize = r.view.U32(offsetsAt + 4);
    const uint32_t bitsAt = r.view.U32(offsetsAt + 8), bitsSize = r.view.U32(offsetsAt + 12);
    // A record may carry no bitmap, so this returns before the offsets are judged and without
    // failing the canvas.
    if (infoSize == 0)
        return std::nullopt;
    // Callers take nullopt as nothing to draw, so the failure has to be marked on the canvas as
    // well; PlayEmfRecords looks at Failed after the record and stops there.
    if (!r.view.Has(infoAt, infoSize) || !r.view.Has(bitsAt, bitsSize)) {
        canvas.Fail();
        return std::nullopt;
    }
    // Header and pixels go over as two views because each has its own offset in the record.
    // topDown is filled here for callers that need to know how source rows are counted.
    return DibImage(r.view.Sub(infoAt, infoSize), r.view.Sub(bitsAt, bitsSize), topDown);
}

// Reads the text object at 36: reference point, character count, string offset, options at 52, box
// at 56 and offset of the advances at 72. A string outside the record fails the canvas, while
// advances that do not fit are merely dropped.
void PlayText(const Record &r, MetafileCanvas &canvas, bool wide)
{
    constexpr size_t kTextAt = 36;
    const QPointF reference = r.Point(kTextAt);
    const uint32_t count = r.view.U32(kTextAt + 8), stringAt = r.view.U32(kTextAt + 12);
    const uint32_t options = r.view.U32(kTextAt + 16);
    const uint32_t advancesAt = r.view.U32(kTextAt + 36);
    const size_t unit = wide ? 2 : 1;
    if (count > r.view.Size() || !r.view.Has(stringAt, size_t(count) * unit)) {
        canvas.Fail();
        return;
    }
    // Glyph numbers of the font that made the picture mean nothing in the font we draw with.
    constexpr uint32_t kGlyphIndices = 0x10;
    if (options & kGlyphIndices)
        return;
    std::u16string text;
    for (size_t i = 0; i < count; ++i)
        text += wide ? char16_t(r.view.U16(stringAt + 2 * i)) : char16_t(r.view.U8(stringAt + i));
    std::vector<double> advances;
    // One 32-bit advance per character. If they are absent or do not fit, the list stays empty and
    // the text is still drawn.
    if (advancesAt != 0 && r.view.Has(advancesAt, size_t(count) * 4))
        for (size_t i = 0; i < count; ++i)
            advances.push_back(r.view.S32(advancesAt + 4 * i));
    constexpr uint32_t kBoxOptions = platform::kTextOpaque | platform::kTextClipped;
    std::optional<QRectF> box;
    // The rectangle has a meaning only when the text is opaque or clipped; otherwise the canvas
    // gets no box.
    if (options & kBoxOptions)
        box = r.Box(kTextAt + 20);
    canvas.Text(reference, text, advances, options & kBoxOptions, box);
}

// Reads a region: a 32-byte header with the rectangle count at offset 8, then 16 bytes per
// rectangle. A count that does not fit yields an empty list and no failure, so callers must accept
// an empty one.
std::vector<QRectF> RegionRects(const Record &r, size_t at, uint32_t size)
{
    constexpr size_t kRegionHeaderSize = 32;
    std::vector<QRectF> rects;
    // No region data (a clip reset to the default) holds no count to read.
    if (size < kRegionHeaderSize)
        return rects;
    const uint32_t count = r.view.U32(at + 8);
    // Bounding the count first keeps the product from wrapping; Has then checks the bytes really
    // present in the record.
    if (count > size / 16 || !r.view.Has(at + kRegionHeaderSize, size_t(count) * 16))
        return rects;
    for (size_t i = 0; i < count; ++i)
        rects.push_back(r.Box(at + kRegionHeaderSize + 16 * i).normalized());
    return rects;
}

// Plays BitBlt and StretchBlt, which share their layout up to offset 100, where StretchBlt goes on
// with the source width and height.
void PlayBlit(const Record &r, MetafileCanvas &canvas)
{
    const QRectF target(r.view.S32(24), r.view.S32(28), r.view.S32(32), r.view.S32(36));
    const uint32_t rop = r.view.U32(40);
    bool topDown = false;
    // Offset 88 is the header size that RecordDib tests too. It is kept apart from an empty image:
    // no bitmap at all means an operation on pattern and target, while a bitmap that cannot be
    // read draws nothing.
    const bool withSource = r.view.U32(88) != 0;
    const auto image = RecordDib(r, 84, topDown, canvas);
    if (!withSource)
        canvas.PatternBlit(target, rop);
    if (!image)
        return;
    const bool stretch = r.type == kStretchBlt;
    // BitBlt does not scale, so the target's size serves as the source size. Offset 100 lies past
    // its own fields and must not be read for it.
    const int32_t w = stretch ? r.view.S32(100) : int32_t(target.width());
    const int32_t h = stretch ? r.view.S32(104) : int32_t(target.height());
    // Source coordinates here are those of a device context, counted from the top whatever the
    // bitmap's row order, hence the fixed false where the DIB records pass !topDown.
    canvas.Blit(target, *image, SourceBlock(*image, r.view.S32(44), r.view.S32(48), w, h, false),
                rop);
}

// A bitmap blended by a constant opacity is drawn as it is; one with its own alpha
// (AC_SRC_ALPHA) is left out, as its colours come premultiplied.
void PlayAlphaBlend(const Record &r, MetafileCanvas &canvas)
{
    constexpr uint8_t kSourceAlpha = 0x01;
    // Offsets 40 to 43 hold a BLENDFUNCTION, whose last byte is the alpha format. The record
    // therefore has no raster operation to read, and the blit below uses a plain copy.
    if (r.view.U8(43) & kSourceAlpha)
        return;
    const QRectF target(r.view.S32(24), r.view.S32(28), r.view.S32(32), r.view.S32(36));
    bool topDown = false;
    if (const auto image = RecordDib(r, 84, topDown, canvas))
        canvas.Blit(target, *image,
                    SourceBlock(*image, r.view.S32(44), r.view.S32(48), r.view.S32(100),
                                r.view.S32(104), false),
                    kRopSrcCopy);
}

// Rectangles shaded from one vertex's colour to another's, across (mode 0) or down
// (mode 1); triangle meshes are left out.
void PlayGradientFill(const Record &r, MetafileCanvas &canvas)
{
    // A vertex is x and y as 32-bit values, then red, green, blue and alpha as 16-bit ones, of
    // which alpha is not read. A rectangle is a pair of vertex indices.
    constexpr size_t kVerticesAt = 36, kVertexSize = 16, kRectSize = 8;
    constexpr uint32_t kAcross = 0, kDown = 1;
    constexpr int kSteps = 256;
    const uint32_t vertices = r.view.U32(24), rects = r.view.U32(28), mode = r.view.U32(32);
    if (mode != kAcross && mode != kDown)
        return;
    // The rectangles follow the vertices: 2 vertices put them at 36 + 2 * 16 = 68. The count is
    // limited before the multiplication, and the next test turns down one that was too large.
    const size_t rectsAt =
        kVerticesAt + size_t(std::min<uint64_t>(vertices, r.view.Size())) * kVertexSize;
    if (vertices > r.view.Size() / kVertexSize || rects > r.view.Size() / kRectSize ||
        !r.view.Has(rectsAt, size_t(rects) * kRectSize))
        return;
    const auto colour = [&r](uint32_t v) {
        const size_t at = kVerticesAt + v * kVertexSize;
        // Channels have 16 bits and the high byte is kept, so 0xFF00 becomes 255.
        return QColor(r.view.U16(at + 8) >> 8, r.view.U16(at + 10) >> 8, r.view.U16(at + 12) >> 8);
    };
    for (uint32_t i = 0; i < rects; ++i) {
        const uint32_t a = r.view.U32(rectsAt + i * kRectSize),
                       b = r.view.U32(rectsAt + i * kRectSize + 4);
        // An index past the vertex array skips this rectangle alone; the colour and position reads
        // below depend on the test.
        if (a >= vertices || b >= vertices)
            continue;
        // The colour varies along one axis, so a strip one pixel thick is enough and Blit
        // stretches it over the box.
        QImage ramp(mode == kAcross ? kSteps : 1, mode == kAcross ? 1 : kSteps,
                    QImage::Format_RGB32);
        const QColor from = colour(a), to = colour(b);
        for (int k = 0; k < kSteps; ++k) {
            // Dividing by 255 makes t exactly 0 at the first step and 1 at the last, so both
            // vertex colours appear unchanged. Steps between are truncated: from 10 to 20 at k =
            // 100, 13.92 becomes 13.
            const double t = k / double(kSteps - 1);
            ramp.setPixel(mode == kAcross ? k : 0, mode == kAcross ? 0 : k,
                          qRgb(int(from.red() + (to.red() - from.red()) * t),
                               int(from.green() + (to.green() - from.green()) * t),
                               int(from.blue() + (to.blue() - from.blue()) * t)));
        }
        const size_t pa = kVerticesAt + a * kVertexSize, pb = kVerticesAt + b * kVertexSize;
        const QRectF box(QPointF(r.view.S32(pa), r.view.S32(pa + 4)),
                         QPointF(r.view.S32(pb), r.view.S32(pb + 4)));
        canvas.Blit(box, ramp, ramp.rect(), kRopSrcCopy);
    }
}

// The target's origin is at 24 but its size at 72, behind the source block at 32, the bitmap
// offsets at 48 and the raster operation at 68.
void PlayStretchDib(const Record &r, MetafileCanvas &canvas)
{
    const QRectF target(r.view.S32(24), r.view.S32(28), r.view.S32(72), r.view.S32(76));
    bool topDown = false;
    const auto image = RecordDib(r, 48, topDown, canvas);
    // This has to follow RecordDib, which fills topDown: the source block of a bottom-up DIB is
    // measured from its bottom row.
    if (image)
        canvas.Blit(target, *image,
                    SourceBlock(*image, r.view.S32(32), r.view.S32(36), r.view.S32(40),
                                r.view.S32(44), !topDown),
                    r.view.U32(68));
}

// The picture is not scaled, so one width and height serve for source and target. The record names
// no raster operation, which leaves a plain copy.
void PlayDibToDevice(const Record &r, MetafileCanvas &canvas)
{
    const int32_t w = r.view.S32(40), h = r.view.S32(44);
    const QRectF target(r.view.S32(24), r.view.S32(28), w, h);
    bool topDown = false;
    const auto image = RecordDib(r, 48, topDown, canvas);
    if (image)
        canvas.Blit(target, *image,
                    SourceBlock(*image, r.view.S32(32), r.view.S32(36), w, h, !topDown),
                    kRopSrcCopy);
}

void PlayWorldTransform(const Record &r, MetafileCanvas &canvas)
{
    // The floats stand in the order QTransform takes them: the 2 by 2 part row by row, then the
    // translation.
    const QTransform x(r.Float(8), r.Float(12), r.Float(16), r.Float(20), r.Float(24), r.Float(28));
    // A set record whose matrix cannot be inverted leaves the current transform in place. Modify
    // records are not tested, as their mode 1 resets the transform and ignores the matrix.
    if (!x.isInvertible() && r.type == kSetWorldTransform)
        return;
    QTransform &world = canvas.State().world;
    // A set record has no mode field, so it is played as mode 4, plain replacement.
    const uint32_t mode = r.type == kSetWorldTransform ? 4 : r.view.U32(32);
    switch (mode) {
    case 1:
        world = QTransform();
        break;
    case 2:
        // Qt multiplies row vectors, so the left factor acts first. With a world that doubles and
        // an x that moves by 10, coordinate 1 becomes (1 + 10) * 2 = 22 in mode 2, but 1 * 2 + 10
        // = 12 in mode 3.
        world = x * world;
        break;
    case 3:
        world = world * x;
        break;
    case 4:
        world = x;
        break;
    default:
        break;
    }
}

// Plays the line, polygon and Bezier records, and returns false when their points do not fit,
// which ends the playing.
bool PlayPoly(const Record &r, MetafileCanvas &canvas)
{
    const bool small = r.type >= kPolyBezier16;
    // Maps a 16-bit type to its 32-bit twin by position in the enum: kPolygon16 is 86, and 86 - 85
    // + 2 = 3 is kPolygon. The rest of the method then needs one set of cases.
    const uint32_t kind = small ? r.type - kPolyBezier16 + kPolyBezier : r.type;
    if (kind == kPolyPolyline || kind == kPolyPolygon) {
        const auto polys = PolyPoints(r, small);
        if (!polys)
            return false;
        if (kind == kPolyPolygon)
            canvas.PolyPolygon(*polys);
        else
            for (const QPolygonF &p : *polys)
                canvas.Polyline(p, false);
        return true;
    }
    const auto points = Points(r, 28, r.view.U32(24), small);
    if (!points)
        return false;
    switch (kind) {
    case kPolyBezier:
    case kPolyBezierTo:
        canvas.PolyBezier(*points, kind == kPolyBezierTo);
        break;
    case kPolygon:
        canvas.Polygon(*points);
        break;
    // What remains is kPolyline and kPolylineTo.
    default:
        canvas.Polyline(*points, kind == kPolylineTo);
    }
    return true;
}

// Creates, selects and deletes objects by the slot number at offset 8, through which later records
// refer to them.
bool PlayObjectRecord(const Record &r, MetafileCanvas &canvas)
{
    const uint32_t index = r.view.U32(8);
    switch (r.type) {
    case kSelectObject:
        canvas.SelectObject(index);
        break;
    case kDeleteObject:
        canvas.DeleteObject(index);
        break;
    case kCreatePen:
        canvas.CreateObject(index, MakePen(r.view.U32(12), r.view.S32(16), r.view.U32(24)));
        break;
    case kExtCreatePen: {
        // Cosmetic pens are one pixel wide whatever their width says.
        const uint32_t style = r.view.U32(28);
        // Bit 0x10000 marks a geometric pen, whose width counts in logical units.
        const bool geometric = (style & 0x10000) != 0;
        LogPen pen = MakePen(style, geometric ? r.view.U32(32) : 0, r.view.U32(40));
        // A pen filled with the null brush style draws nothing, whatever its line style says.
        if (r.view.U32(36) == 1)
            pen.pen.style = platform::PenStyle::Null;
        canvas.CreateObject(index, pen);
        break;
    }
    case kCreateBrushIndirect:
        canvas.CreateObject(index, BrushOf(r.view.U32(12), r.view.U32(16), r.view.U32(20)));
        break;
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt: {
        bool topDown = false;
        LogBrush b;
        if (const auto image = RecordDib(r, 16, topDown, canvas)) {
            b.kind = LogBrush::Kind::Pattern;
            b.pattern = *image;
        }
        // The slot is filled even when the bitmap could not be read, with a default brush, so that
        // a later select of this index still finds an object.
        canvas.CreateObject(index, b);
        break;
    }
    case kExtCreateFontIndirectW:
        canvas.CreateObject(index, MakeFont(r, 12));
        break;
    default:
        return false;
    }
    return true;
}

// Handles records that change drawing state. False means the type belongs to another group and not
// that something failed; PlayRecord then tries the next one.
bool PlayStateRecord(const Record &r, MetafileCanvas &canvas)
{
    CanvasState &s = canvas.State();
    // A lambda, so the read happens just in the cases that have a value. A SaveDC record ends at
    // offset 8, and reading there would leave the view not ok and stop the playing.
    const auto value = [&r] { return r.view.U32(8); };
    switch (r.type) {
    case kSetWindowExtEx:
        canvas.SetWindowExt(r.Point(8));
        break;
    case kSetWindowOrgEx:
        s.windowOrg = r.Point(8);
        break;
    case kSetViewportExtEx:
        canvas.SetViewportExt(r.Point(8));
        break;
    case kSetViewportOrgEx:
        s.viewportOrg = r.Point(8);
        break;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx:
        // A ratio for each axis: x numerator and denominator, then y numerator and denominator.
        canvas.ScaleExtents(r.type == kScaleWindowExtEx, r.view.S32(8), r.view.S32(12),
                            r.view.S32(16), r.view.S32(20));
        break;
    case kSetMapMode:
        canvas.SetMapMode(value());
        break;
    case kSetBkMode:
        s.opaque = value() == 2;
        break;
    case kSetPolyFillMode:
        s.winding = value() == 2;
        break;
    case kSetRop2:
        s.drawMode = DrawModeOf(value());
        break;
    case kSetTextAlign:
        s.textAlign = value();
        break;
    case kSetTextColor:
        s.textColor = value() & 0xFFFFFF;
        break;
    case kSetBkColor:
        s.backColor = value() & 0xFFFFFF;
        break;
    case kSetArcDirection:
        s.clockwise = value() == 2;
        break;
    case kSaveDc:
        canvas.SaveDC();
        break;
    case kRestoreDc:
        // Read as signed, since in GDI a negative number counts back from the current state and a
        // positive one names a saved level.
        canvas.RestoreDC(r.view.S32(8));
        break;
    case kSetWorldTransform:
    case kModifyWorldTransform:
        PlayWorldTransform(r, canvas);
        break;
    default:
        return false;
    }
    return true;
}

// Handles single shapes and moves of the current position, with the same meaning of false as
// PlayStateRecord.
bool PlayShapeRecord(const Record &r, MetafileCanvas &canvas)
{
    switch (r.type) {
    case kMoveToEx:
        canvas.MoveTo(r.Point(8));
        break;
    case kLineTo:
        canvas.LineTo(r.Point(8));
        break;
    case kSetPixelV:
        canvas.SetPixel(r.Point(8), r.view.U32(16) & 0xFFFFFF);
        break;
    case kEllipse:
        canvas.Ellipse(r.Box(8));
        break;
    case kRectangle:
        canvas.Rectangle(r.Box(8));
        break;
    case kRoundRect:
        canvas.RoundRect(r.Box(8), QSizeF(r.view.S32(24), r.view.S32(28)));
        break;
    case kArc:
    case kChord:
    case kPie:
    case kArcTo: {
        const ArcKind kind = r.type == kArc     ? ArcKind::Arc
                             : r.type == kChord ? ArcKind::Chord
                             : r.type == kPie   ? ArcKind::Pie
                                                : ArcKind::ArcTo;
        // The bounding box is followed by two points that set the start and end of the arc by
        // their direction from the centre.
        canvas.Arc(kind, r.Box(8), r.Point(24), r.Point(32));
        break;
    }
    case kAngleArc:
        // Centre and integer radius come first, then the start and sweep angles as floats.
        canvas.AngleArc(r.Point(8), r.view.U32(16), r.Float(20), r.Float(24));
        break;
    default:
        return false;
    }
    return true;
}

bool PlayPathOrClipRecord(const Record &r, MetafileCanvas &canvas)
{
    switch (r.type) {
    case kBeginPath:
        canvas.BeginPath();
        break;
    case kEndPath:
        canvas.EndPath();
        break;
    case kAbortPath:
        canvas.AbortPath();
        break;
    case kCloseFigure:
        canvas.CloseFigure();
        break;
    case kFillPath:
    case kStrokePath:
    case kStrokeAndFillPath:
        // The arguments are stroke, then fill: kFillPath gives false and true, kStrokePath true
        // and false, kStrokeAndFillPath true twice.
        canvas.DrawPath(r.type != kFillPath, r.type != kStrokePath);
        break;
    case kSelectClipPath:
        // The clamp keeps the cast within the five combine modes: 0 becomes 1 and 9 becomes 5.
        canvas.SelectClipPath(ClipMode(std::clamp(r.view.U32(8), 1u, 5u)));
        break;
    case kIntersectClipRect:
        canvas.IntersectClipRect(r.Box(8));
        break;
    case kExcludeClipRect:
        canvas.ExcludeClipRect(r.Box(8));
        break;
    case kExtSelectClipRgn: {
        const uint32_t size = r.view.U32(8);
        // A size below the region header gives an empty list here, which is how a reset of the
        // clip reaches the canvas.
        canvas.SelectClipRects(RegionRects(r, 16, size),
                               ClipMode(std::clamp(r.view.U32(12), 1u, 5u)));
        break;
    }
    case kFillRgn: {
        // When the index yields no brush, nothing is painted and the playing goes on.
        if (const auto brush = canvas.BrushAt(r.view.U32(28)))
            canvas.FillRects(RegionRects(r, 32, r.view.U32(24)), *brush);
        break;
    }
    default:
        return false;
    }
    return true;
}

bool PlayRecord(const Record &r, MetafileCanvas &canvas)
{
    // The groups cover separate types, so at most one acts on a record. Reads beyond the record
    // show up in ok() afterwards, and the false that follows stops the playing.
    if (PlayStateRecord(r, canvas) || PlayShapeRecord(r, canvas) || PlayPathOrClipRecord(r, canvas))
        return r.view.ok();
    switch (r.type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16:
    case kPolyPolyline16:
    case kPolyPolygon16:
        return PlayPoly(r, canvas);
    case kSelectObject:
    case kDeleteObject:
    case kCreatePen:
    case kExtCreatePen:
    case kCreateBrushIndirect:
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt:
    case kExtCreateFontIndirectW:
        PlayObjectRecord(r, canvas);
        break;
    case kExtTextOutA:
    case kExtTextOutW:
        PlayText(r, canvas, r.type == kExtTextOutW);
        break;
    case kBitBlt:
    case kStretchBlt:
        PlayBlit(r, canvas);
        break;
    case kStretchDiBits:
        PlayStretchDib(r, canvas);
        break;
    case kSetDiBitsToDevice:
        PlayDibToDevice(r, canvas);
        break;
    case kAlphaBlend:
        PlayAlphaBlend(r, canvas);
        break;
    case kGradientFill:
        PlayGradientFill(r, canvas);
        break;
    // Their bytes are left unread, so they do not stop the playing.
    default: // comments (EMF+ among them) and records we do not draw
        break;
    }
    return r.view.ok();
}

// Calls visit for each record up to EOF; false when one does not fit in the bytes.
template <typename Visit> bool ForEachRecord(std::string_view bytes, Visit visit)
{
    const LittleEndianView view(bytes);
    for (size_t at = 0; at < bytes.size();) {
        const uint32_t type = view.U32(at), size = view.U32(at + 4);
        // A size of at least 8 also guarantees progress: with a size of 0 the loop would stay on
        // the same record for ever.
        if (!view.ok() || size < kRecordHeaderSize || size % 4 != 0 || !view.Has(at, size))
            return false;
        // The visitor gets a view cut to this record, so its offsets start at the record and its
        // reads cannot reach into the next.
        if (!visit(Record{type, LittleEndianView(view.Sub(at, size))}))
            return false;
        // The EOF record itself is visited first; bytes behind it are ignored. Bytes that end
        // exactly after a record without an EOF are accepted too.
        if (type == kEof)
            return true;
        at += size;
    }
    return true;
}

} // namespace

// Checks signature, header size and the sizes of the whole record chain, without playing anything,
// before it hands out a layout.
std::optional<EmfLayout> ReadEmfLayout(std::string_view bytes)
{
    const LittleEndianView view(bytes);
    const uint32_t headerSize = view.U32(4);
    // The walk proves that the first record fits in the bytes, and its size is at least 88, so the
    // reads below stay inside it.
    if (view.U32(0) != kHeader || view.U32(40) != kEmfSignature || !view.ok() ||
        headerSize < kEmfHeaderMinSize ||
        !ForEachRecord(bytes, [](const Record &) { return true; }))
        return std::nullopt;
    EmfLayout layout;
    MetafileHeader &h = layout.header;
    h.kind = MetafileKind::Enhanced;
    h.frame = {view.S32(24), view.S32(28), view.S32(32), view.S32(36)};
    h.devicePixels = {view.S32(72), view.S32(76)};
    h.deviceMillimetres = {view.S32(80), view.S32(84)};
    layout.objectSlots = std::min<size_t>(view.U16(56), kMaxObjectSlots);
    return layout;
}

// Plays the records in order and stops with false at the first that reads out of its bounds or
// fails the canvas. What earlier records did to the canvas is not undone here. The header is
// skipped, as ReadEmfLayout deals with it.
bool PlayEmfRecords(std::string_view bytes, MetafileCanvas &canvas)
{
    return ForEachRecord(bytes, [&canvas](const Record &r) {
        return r.type == kHeader || (PlayRecord(r, canvas) && !canvas.Failed());
    });
}

} // namespace metafile
