// The WMF records a document's pictures use, played onto a MetafileCanvas.
#include "foundation/pictures/MetafileFormats.h"
#include "platform/LengthUnits.h"

#include "platform/CodePage.h"
#include "platform/LittleEndianView.h"

namespace metafile {

namespace {

using platform::LittleEndianView;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kMetaHeaderSize = 18;
constexpr size_t kParamsAt = 6; // after the size in words and the function
// The size field takes two words and the function one, so no record is shorter than this.
constexpr uint32_t kMinRecordWords = 3;
constexpr int32_t kDefaultUnitsPerInch = 96;

enum WmfRecord : uint16_t
{
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kCreatePalette = 0x00F7,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kOffsetWindowOrg = 0x020F,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDev = 0x0D33,
    kStretchDib = 0x0F43,
};

// One record, with a view cut to its own bytes. The getters do not check their index; PlayRecord
// asks view.ok() once the record has been played.
struct Record
{
    uint16_t function;
    LittleEndianView view;

    // Parameter i (16-bit words after the function).
    int16_t S(size_t i) const { return view.S16(kParamsAt + 2 * i); }
    uint16_t U(size_t i) const { return view.U16(kParamsAt + 2 * i); }
    // Takes two parameters: U32(0) covers words 0 and 1.
    uint32_t U32(size_t i) const { return view.U32(kParamsAt + 2 * i); }
    // A point stored y first, as WMF parameters run backwards.
    QPointF PointYX(size_t i) const { return QPointF(S(i + 1), S(i)); }
    // A box stored bottom, right, top, left.
    QRectF Box(size_t i) const
    {
        return QRectF(QPointF(S(i + 3), S(i + 2)), QPointF(S(i + 1), S(i)));
    }
    size_t Words() const { return view.Size() / 2; }
};

// Walks the records from byte offset `at`. The result is true at the end record or when the bytes
// run out exactly between records, and false when a record's size is wrong or the visitor refuses
// it. The end record is also handed to the visitor.
template <typename Visit> bool ForEachRecord(std::string_view bytes, size_t at, Visit visit)
{
    const LittleEndianView view(bytes);
    while (at < bytes.size()) {
        const uint32_t words = view.U32(at);
        const uint16_t function = view.U16(at + 4);
        // A size of 0 would never advance, hence the minimum. The cap is tested before doubling,
        // so the byte count cannot overflow even where size_t has 32 bits.
        if (!view.ok() || words < kMinRecordWords || words > bytes.size() / 2 ||
            !view.Has(at, size_t(words) * 2))
            return false;
        if (!visit(Record{function, LittleEndianView(view.Sub(at, size_t(words) * 2))}))
            return false;
        if (function == kEof)
            return true;
        at += size_t(words) * 2;
    }
    return true;
}

// Points in a list are stored x first, unlike the single points PointYX reads. The whole list must
// fit before any point is read: 3 points from parameter 1 need bytes 8 to 19 of the record.
std::optional<QPolygonF> Points(const Record &r, size_t firstParam, size_t count)
{
    if (!r.view.Has(kParamsAt + 2 * firstParam, count * 4))
        return std::nullopt;
    QPolygonF points;
    for (size_t i = 0; i < count; ++i)
        points.append(QPointF(r.S(firstParam + 2 * i), r.S(firstParam + 2 * i + 1)));
    return points;
}

// Symbol text has no code page to go through, so each byte becomes the character of the same
// number. Other text that cannot be converted comes back empty.
std::u16string DecodeText(std::string_view bytes, uint8_t charSet)
{
    std::u16string text;
    if (charSet == platform::kSymbolCharSet) {
        // The cast to uint8_t keeps high bytes from being sign-extended: 0xB7 must give 0x00B7,
        // not 0xFFB7.
        for (char c : bytes)
            text += char16_t(uint8_t(c));
        return text;
    }
    return platform::CodePageToWide(platform::CodePageOfCharSet(charSet), bytes).value_or(text);
}

// Five words come first, of which the fourth is skipped, then single-byte fields from offset 6 +
// 10 = 16, then the face name.
LogFont MakeFont(const Record &r)
{
    LogFont f;
    platform::FontDescription &d = f.description;
    d.height = r.S(0);
    d.width = r.S(1);
    f.escapement = r.S(2);
    d.weight = r.S(4);
    const size_t flagsAt = kParamsAt + 10;
    d.italic = r.view.U8(flagsAt) != 0;
    d.underline = r.view.U8(flagsAt + 1) != 0;
    d.strikeOut = r.view.U8(flagsAt + 2) != 0;
    d.charSet = r.view.U8(flagsAt + 3);
    d.pitchAndFamily = r.view.U8(flagsAt + 7);
    std::string face;
    constexpr size_t kFaceBytes = 32;
    // The name ends at a zero byte, after 32 bytes or at the end of the record, whichever comes
    // first, so a record cut short after the name is accepted.
    for (size_t i = flagsAt + 8; i < flagsAt + 8 + kFaceBytes && r.view.Has(i, 1); ++i) {
        if (r.view.U8(i) == 0)
            break;
        face += char(r.view.U8(i));
    }
    // The symbol character set describes the font's glyphs, not its name, so the name is decoded
    // with character set 0 instead.
    d.face = DecodeText(face, d.charSet == platform::kSymbolCharSet ? 0 : d.charSet);
    return f;
}

// The DIB at the end of a record, from parameter i on.
std::optional<QImage> RecordDib(const Record &r, size_t i, bool &topDown)
{
    const size_t at = kParamsAt + 2 * i;
    // Has(at, 0) makes sure the offset lies inside the record, so the subtraction below cannot
    // wrap around. A record that ends exactly there has no bitmap.
    if (!r.view.Has(at, 0) || r.view.Size() == at)
        return std::nullopt;
    return DibImage(r.view.Sub(at, r.view.Size() - at), {}, topDown);
}

void Blit(MetafileCanvas &canvas, const QImage &image, bool topDown, const QRectF &target,
          const QRect &source, uint32_t rop)
{
    canvas.Blit(
        target, image,
        SourceBlock(image, source.x(), source.y(), source.width(), source.height(), !topDown), rop);
}

void PlayBitmapRecord(const Record &r, MetafileCanvas &canvas)
{
    bool topDown = false;
    // The forms without a bitmap carry a reserved word after the raster operation.
    const bool bare = r.Words() == size_t(r.function >> 8) + kMinRecordWords;
    // The function's high byte is the parameter count of the bare form. 0x0940 has 9, so with the
    // three leading words a bare record is 12 words long, and its geometry starts at parameter 3
    // instead of 2.
    const size_t p = bare ? 3 : 2;
    switch (r.function) {
    // This record has no source size of its own, so the target's is used. Without a bitmap, or
    // with one that cannot be read, the operation is done with the brush alone.
    case kDibBitBlt: {
        const QRectF target(r.S(p + 5), r.S(p + 4), r.S(p + 3), r.S(p + 2));
        const auto image = bare ? std::nullopt : RecordDib(r, p + 6, topDown);
        if (!image)
            canvas.PatternBlit(target, r.U32(0));
        else
            Blit(canvas, *image, topDown, target,
                 QRect(r.S(p + 1), r.S(p), int(target.width()), int(target.height())), r.U32(0));
        break;
    }
    // Unlike the case above, the source has its own width and height, so the picture can be
    // scaled.
    case kDibStretchBlt: {
        const QRectF target(r.S(p + 7), r.S(p + 6), r.S(p + 5), r.S(p + 4));
        const auto image = bare ? std::nullopt : RecordDib(r, p + 8, topDown);
        if (!image)
            canvas.PatternBlit(target, r.U32(0));
        else
            Blit(canvas, *image, topDown, target, QRect(r.S(p + 3), r.S(p + 2), r.S(p + 1), r.S(p)),
                 r.U32(0));
        break;
    }
    // Source and target boxes fill parameters 3 to 10, each stored height, width, y, x. There is
    // no bare form, so an unreadable bitmap draws nothing.
    case kStretchDib:
        if (const auto image = RecordDib(r, 11, topDown))
            Blit(canvas, *image, topDown, QRectF(r.S(10), r.S(9), r.S(8), r.S(7)),
                 QRect(r.S(6), r.S(5), r.S(4), r.S(3)), r.U32(0));
        break;
    // Words 5 and 6 are the size of both source and target, and the record holds no raster
    // operation, so it is a plain copy.
    case kSetDibToDev:
        if (const auto image = RecordDib(r, 9, topDown))
            Blit(canvas, *image, topDown, QRectF(r.S(8), r.S(7), r.S(6), r.S(5)),
                 QRect(r.S(4), r.S(3), r.S(6), r.S(5)), kRopSrcCopy);
        break;
    case kPatBlt:
        canvas.PatternBlit(QRectF(r.S(5), r.S(4), r.S(3), r.S(2)), r.U32(0));
        break;
    // Records that no player knows end up here and are skipped without stopping playback; so does
    // the end record.
    default:
        break;
    }
}

// The two records differ in layout. kTextOut has the count, the bytes and then the position;
// kExtTextOut has the position, count, options, an optional box, the bytes and optional advances.
// Text is decoded with the character set of the font now selected.
void PlayText(const Record &r, MetafileCanvas &canvas)
{
    const uint8_t charSet = canvas.State().font.description.charSet;
    if (r.function == kTextOut) {
        const size_t count = std::max<int16_t>(r.S(0), 0);
        // Text is padded to whole words: 5 bytes take 3 words, so the position starts at parameter
        // 4. A negative count was already made 0.
        const size_t words = (count + 1) / 2;
        const std::string_view bytes = r.view.Sub(kParamsAt + 2, count);
        canvas.Text(r.PointYX(1 + words), DecodeText(bytes, charSet), {}, 0, std::nullopt);
        return;
    }
    const size_t count = std::max<int16_t>(r.S(2), 0);
    const uint16_t options = r.U(3);
    constexpr uint16_t kBoxOptions = platform::kTextOpaque | platform::kTextClipped;
    std::optional<QRectF> box;
    // Without a box the text starts at parameter 4, with one at 8. The box is stored left, top,
    // right, bottom, so Box() would not fit here.
    size_t at = 4;
    if (options & kBoxOptions) {
        box = QRectF(QPointF(r.S(4), r.S(5)), QPointF(r.S(6), r.S(7)));
        at += 4;
    }
    const std::string_view bytes = r.view.Sub(kParamsAt + 2 * at, count);
    at += (count + 1) / 2;
    std::vector<double> advances;
    // The advances may be absent. They are read only when all of them fit in the record; otherwise
    // the list stays empty.
    if (r.view.Has(kParamsAt + 2 * at, count * 2))
        for (size_t i = 0; i < count; ++i)
            advances.push_back(r.S(at + i));
    const std::u16string text = DecodeText(bytes, charSet);
    if (text.size() != count) // a double-byte text: its advances are per byte
        advances.clear();
    canvas.Text(r.PointYX(0), text, advances, options & kBoxOptions, box);
}

// Later records name objects by slot number, so every create record must fill a slot, even for an
// object that is not drawn. Skipping one would shift the numbers of those created after it.
bool PlayObjectRecord(const Record &r, MetafileCanvas &canvas)
{
    switch (r.function) {
    case kSelectObject:
        canvas.SelectObject(r.U(0));
        break;
    case kDeleteObject:
        canvas.DeleteObject(r.U(0));
        break;
    case kCreatePenIndirect: {
        LogPen pen;
        pen.pen.style = PenStyleOf(r.U(0));
        // The width is a point whose second word is ignored, which is why the colour starts at
        // parameter 3. The mask drops its top byte.
        pen.pen.width = r.S(1);
        pen.pen.color = r.U32(3) & 0xFFFFFF;
        canvas.CreateObjectInFreeSlot(pen);
        break;
    }
    case kCreateBrushIndirect:
        canvas.CreateObjectInFreeSlot(BrushOf(r.U(0), r.U32(1), r.U(3)));
        break;
    // The bitmap follows two words that are not used here. If it cannot be read, a Null brush
    // still takes the slot.
    case kDibCreatePatternBrush: {
        LogBrush b;
        b.kind = LogBrush::Kind::Null;
        bool topDown = false;
        if (const auto image = RecordDib(r, 2, topDown)) {
            b.kind = LogBrush::Kind::Pattern;
            b.pattern = *image;
        }
        canvas.CreateObjectInFreeSlot(b);
        break;
    }
    // The bitmap in this record is not read; a Null brush holds its slot.
    case kCreatePatternBrush: {
        LogBrush b;
        b.kind = LogBrush::Kind::Null;
        canvas.CreateObjectInFreeSlot(b);
        break;
    }
    case kCreateFontIndirect:
        canvas.CreateObjectInFreeSlot(MakeFont(r));
        break;
    case kCreatePalette:
    case kCreateRegion:
        canvas.CreateObjectInFreeSlot(OtherObject{});
        break;
    default:
        return false;
    }
    return true;
}

// Changes the drawing state without drawing. False means the function belongs to another group,
// not that the record failed.
bool PlayStateRecord(const Record &r, MetafileCanvas &canvas)
{
    CanvasState &s = canvas.State();
    switch (r.function) {
    case kSetWindowOrg:
        s.windowOrg = r.PointYX(0);
        break;
    case kSetWindowExt:
        canvas.SetWindowExt(r.PointYX(0));
        break;
    case kOffsetWindowOrg:
        s.windowOrg += r.PointYX(0);
        break;
    // Stored backwards as y divisor, y multiplier, x divisor, x multiplier; passed on as
    // multiplier and divisor for x, then for y.
    case kScaleWindowExt:
        canvas.ScaleExtents(true, r.S(3), r.S(2), r.S(1), r.S(0));
        break;
    case kSetBkMode:
        // 2 is the Windows value for an opaque background; everything else counts as transparent.
        // The polygon fill mode below likewise takes 2 as winding.
        s.opaque = r.U(0) == 2;
        break;
    case kSetPolyFillMode:
        s.winding = r.U(0) == 2;
        break;
    case kSetRop2:
        s.drawMode = DrawModeOf(r.U(0));
        break;
    case kSetTextAlign:
        s.textAlign = r.U(0);
        break;
    case kSetTextColor:
        s.textColor = r.U32(0) & 0xFFFFFF;
        break;
    case kSetBkColor:
        s.backColor = r.U32(0) & 0xFFFFFF;
        break;
    case kSaveDc:
        canvas.SaveDC();
        break;
    case kRestoreDc:
        // Read as signed, because a negative number counts back from the latest saved state.
        canvas.RestoreDC(r.S(0));
        break;
    // Regions are kept only as placeholders by PlayObjectRecord, so the handle is not looked at
    // and the clip is set from an empty list.
    case kSelectClipRegion:
        canvas.SelectClipRects({}, ClipMode::Copy);
        break;
    case kExcludeClipRect:
        canvas.ExcludeClipRect(r.Box(0));
        break;
    case kIntersectClipRect:
        canvas.IntersectClipRect(r.Box(0));
        break;
    case kSetMapMode: // the window always maps onto the target
    default:
        return false;
    }
    return true;
}

bool PlayShapeRecord(const Record &r, MetafileCanvas &canvas)
{
    switch (r.function) {
    case kMoveTo:
        canvas.MoveTo(r.PointYX(0));
        break;
    case kLineTo:
        canvas.LineTo(r.PointYX(0));
        break;
    // The colour comes first and takes parameters 0 and 1, so the point is at 2.
    case kSetPixel:
        canvas.SetPixel(r.PointYX(2), r.U32(0) & 0xFFFFFF);
        break;
    case kRectangle:
        canvas.Rectangle(r.Box(0));
        break;
    case kEllipse:
        canvas.Ellipse(r.Box(0));
        break;
    // The corner size comes before the box, height first.
    case kRoundRect:
        canvas.RoundRect(r.Box(2), QSizeF(r.S(1), r.S(0)));
        break;
    // Stored backwards: the end point at 0, the start point at 2 and the box at 4.
    case kArc:
    case kPie:
    case kChord: {
        const ArcKind kind = r.function == kArc   ? ArcKind::Arc
                             : r.function == kPie ? ArcKind::Pie
                                                  : ArcKind::Chord;
        canvas.Arc(kind, r.Box(4), r.PointYX(2), r.PointYX(0));
        break;
    }
    case kPolygon:
    case kPolyline: {
        // A negative count becomes 0. A count larger than the record can hold marks the canvas as
        // failed, and PlayRecord then ends playback.
        const auto points = Points(r, 1, std::max<int16_t>(r.S(0), 0));
        if (!points)
            canvas.Fail();
        else if (r.function == kPolygon)
            canvas.Polygon(*points);
        else
            canvas.Polyline(*points, false);
        break;
    }
    // All the point counts come first, then all the points. For 2 polygons of 3 and 4 points, the
    // points of the first start at parameter 3 and those of the second at 3 + 2 * 3 = 9.
    case kPolyPolygon: {
        const size_t polygons = r.U(0);
        std::vector<QPolygonF> all;
        size_t at = 1 + polygons;
        for (size_t i = 0; i < polygons && !canvas.Failed(); ++i) {
            const auto points = Points(r, at, r.U(1 + i));
            if (!points)
                canvas.Fail();
            else
                all.push_back(*points);
            at += 2 * size_t(r.U(1 + i));
        }
        canvas.PolyPolygon(all);
        break;
    }
    default:
        return false;
    }
    return true;
}

// Offers the record to each group in turn until one takes it; what is left goes to text or
// bitmaps.
bool PlayRecord(const Record &r, MetafileCanvas &canvas)
{
    if (!PlayStateRecord(r, canvas) && !PlayShapeRecord(r, canvas) &&
        !PlayObjectRecord(r, canvas)) {
        if (r.function == kTextOut || r.function == kExtTextOut)
            PlayText(r, canvas);
        else
            PlayBitmapRecord(r, canvas);
    }
    // An unknown record is no error, but a read outside the record or a failed canvas stops the
    // walk. The test comes after playing, so the record may already have drawn something.
    return r.view.ok() && !canvas.Failed();
}

} // namespace

// Finds the window, the frame and the start of the records without drawing. It walks every record
// up to the end once, so a file with a wrong record size is refused before PlayWmfRecords sees it.
std::optional<WmfLayout> ReadWmfLayout(std::string_view bytes)
{
    const LittleEndianView view(bytes);
    WmfLayout layout;
    MetafileHeader &h = layout.header;
    h.kind = MetafileKind::Windows;
    size_t headerAt = 0;
    int32_t unitsPerInch = kDefaultUnitsPerInch;
    // The optional placeable header gives the window and its units per inch directly and pushes
    // the standard header back by 22 bytes.
    if (view.U32(0) == kPlaceableKey) {
        headerAt = kPlaceableSize;
        layout.window =
            QRectF(QPointF(view.S16(6), view.S16(8)), QPointF(view.S16(10), view.S16(12)));
        unitsPerInch = view.U16(14);
    }
    const uint16_t type = view.U16(headerAt), headerWords = view.U16(headerAt + 2);
    layout.objectSlots = view.U16(headerAt + 10);
    layout.recordsAt = headerAt + size_t(headerWords) * 2;
    // All the header reads above are checked here together. Only a 9-word header passes, so
    // records start at byte 18, or at 40 after a placeable header. Zero units per inch is refused
    // because mm divides by it.
    if (!view.ok() || (type != 1 && type != 2) || headerWords * 2 != kMetaHeaderSize ||
        unitsPerInch == 0)
        return std::nullopt;
    QPointF origin, extent;
    const bool framed = ForEachRecord(bytes, layout.recordsAt, [&](const Record &r) {
        // A null point stands for "not found yet", so the first origin other than (0, 0) is kept
        // and later ones are ignored. The extent works the same way.
        if (r.function == kSetWindowOrg && origin.isNull())
            origin = r.PointYX(0);
        if (r.function == kSetWindowExt && extent.isNull())
            extent = r.PointYX(0);
        return r.view.ok();
    });
    if (!framed)
        return std::nullopt;
    // Without a placeable header the window comes from the records; with one, the header's box
    // stands.
    if (headerAt == 0)
        layout.window = QRectF(origin, QSizeF(extent.x(), extent.y()));
    // An extent can be negative in a mirrored picture. The frame needs ordered edges, while
    // layout.window keeps its signs.
    const QRectF w = layout.window.normalized();
    // Converts units to hundredths of a millimetre: 96 units at 96 per inch are one inch, or 2540.
    const auto mm = [unitsPerInch](double v) {
        return int32_t(std::lround(v * kHundredthsMmPerInch / unitsPerInch));
    };
    h.frame = {mm(w.left()), mm(w.top()), mm(w.right()), mm(w.bottom())};
    return layout;
}

// Expects recordsAt as found by ReadWmfLayout. Records played before a failing one have already
// reached the canvas when this returns false.
bool PlayWmfRecords(std::string_view bytes, size_t recordsAt, MetafileCanvas &canvas)
{
    return ForEachRecord(bytes, recordsAt,
                         [&canvas](const Record &r) { return PlayRecord(r, canvas); });
}

} // namespace metafile
