// The metafile player on EMF and WMF pictures built record by record (each row a picture
// and the colours it must show), on the fixtures of make_metafiles.py against their
// wmf2svg references, on the EMF pictures of the shared corpus, and on hostile files,
// which are not pictures and draw nothing.
#include "MetafileBytes.h"
#include "PictureFixtures.h"

#include "foundation/pictures/MetafilePlayer.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace {

using metafiles::Emf;
using metafiles::Wmf;

// Pixels are 0xRRGGBB, as At returns them. A COLORREF holds red in its lowest byte instead, so
// 0x0000FF is blue as a pixel and red as a COLORREF.
constexpr uint32_t kRedPixel = 0xFF0000, kGreenPixel = 0x00FF00, kBluePixel = 0x0000FF,
                   kWhitePixel = 0xFFFFFF;
// COLORREF forms.
constexpr int64_t kRedRef = 0x0000FF, kBlueRef = 0xFF0000;
// A handle with the top bit set names a stock object, here number 8, the null pen. It takes no
// slot in the picture's handle table and needs no create record.
constexpr int64_t kNullPen = 0x80000008;

// EMF record types and WMF functions used below.
enum : uint32_t
{
    kEmfPolyline16 = 87,
    kEmfSetWindowExt = 9,
    kEmfSetViewportExt = 11,
    kEmfSetMapMode = 17,
    kEmfIntersectClip = 30,
    kEmfSaveDc = 33,
    kEmfRestoreDc = 34,
    kEmfSetWorldTransform = 35,
    kEmfSelect = 37,
    kEmfCreatePen = 38,
    kEmfCreateBrush = 39,
    kEmfRectangle = 43,
    kEmfPie = 47,
    kEmfBeginPath = 59,
    kEmfEndPath = 60,
    kEmfFillPath = 62,
    kEmfStretchDiBits = 81,
    kEmfExtTextOutW = 84,
    kEmfPolygon16 = 86,
    kEmfPolyBezier16 = 85,
    kEmfComment = 70,
    kEmfPolyPolygon = 8,
    kEmfExcludeClip = 29,
    kEmfSelectClipPath = 67,
    kEmfBitBlt = 76,
    kEmfSetDiBitsToDevice = 80,
};

// Paints the target with the selected brush and reads no source, so a record with this operation
// can go without a bitmap.
constexpr int64_t kPatCopy = 0x00F00021;

// Transform fields are 32-bit floats but Rec takes integers, so the float's bit pattern is passed:
// 1.0f goes in as 0x3F800000. A plain conversion would store the integer 1.
int64_t FloatBits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

std::string Points16(std::initializer_list<std::pair<int16_t, int16_t>> points)
{
    std::string out;
    for (auto [x, y] : points) {
        metafiles::Put(out, uint16_t(x), 2);
        metafiles::Put(out, uint16_t(y), 2);
    }
    return out;
}

// A red brush in slot 1, selected, and no outline.
Emf &RedBrush(Emf &emf)
{
    // The fields are the slot, the solid style, the colour and the hatch. Slot 0 stands for the
    // picture itself, so objects start at 1. The null pen keeps the default black outline off the
    // shape.
    return emf.Rec(kEmfCreateBrush, {1, 0, kRedRef, 0})
        .Rec(kEmfSelect, {1})
        .Rec(kEmfSelect, {kNullPen});
}

QImage Render(const std::string &bytes, int32_t width, int32_t height, bool *played = nullptr)
{
    // The white ground makes an untouched pixel read as kWhitePixel. The image is returned even
    // when the player refuses the bytes; played tells the two outcomes apart.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::DeviceContext dc(image);
    const bool ok = PlayMetafile(bytes, dc, {0, 0, width, height});
    if (played)
        *played = ok;
    return image;
}

uint32_t At(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

struct Probe
{
    int x, y;
    uint32_t color;
};

struct PictureCase
{
    const char *name;
    std::function<std::string()> bytes;
    std::vector<Probe> probes;
};

std::string EmfOf(const std::function<void(Emf &)> &build)
{
    Emf emf;
    build(emf);
    return emf.Bytes();
}

std::string WmfOf(const std::function<void(Wmf &)> &build)
{
    Wmf wmf;
    build(wmf);
    return wmf.Bytes();
}

const std::vector<PictureCase> &PictureCases()
{
    // The pictures are 64 x 64 and are rendered at 64 x 64, so a coordinate is a pixel unless a
    // row changes the mapping.
    static const std::vector<PictureCase> cases = {
        {"emf rectangle",
         [] { return EmfOf([](Emf &e) {
                  RedBrush(e).Rec(kEmfRectangle, {8, 8, 24, 24});
              }); },
         {{16, 16, kRedPixel}, {30, 16, kWhitePixel}}},
        {"emf world transform moves the shape",
         [] {
             return EmfOf([](Emf &e) {
                 // The six fields are the 2 x 2 matrix, here the identity, and then the shift (32,
                 // 16). The square lands at x 32 to 48 and y 16 to 32; (8, 8), inside it without
                 // the shift, stays white.
                 RedBrush(e)
                     .Rec(kEmfSetWorldTransform,
                          {FloatBits(1), 0, 0, FloatBits(1), FloatBits(32), FloatBits(16)})
                     .Rec(kEmfRectangle, {0, 0, 16, 16});
             });
         },
         {{40, 24, kRedPixel}, {8, 8, kWhitePixel}}},
        {"emf anisotropic window and viewport scale by two",
         [] {
             return EmfOf([](Emf &e) {
                 // Mode 8 lets both axes scale freely, and it comes first because fixed modes
                 // ignore extents. A window of 32 on a viewport of 64 doubles lengths: the
                 // square's edge moves from 16 to 32, so 28 is red and 36 is not.
                 RedBrush(e)
                     .Rec(kEmfSetMapMode, {8})
                     .Rec(kEmfSetWindowExt, {32, 32})
                     .Rec(kEmfSetViewportExt, {64, 64})
                     .Rec(kEmfRectangle, {0, 0, 16, 16});
             });
         },
         {{28, 28, kRedPixel}, {36, 36, kWhitePixel}}},
        {"emf hi-metric units run upwards",
         [] {
             return EmfOf([](Emf &e) {
                 // Mode 3 counts hundredths of a millimetre with y growing upwards, so -500 lies
                 // below the origin. At 96 dpi 1000 units are 37.8 pixels and 500 are 18.9: (30,
                 // 10) is inside, (45, 10) is past the right edge and (10, 25) below the bottom.
                 RedBrush(e).Rec(kEmfSetMapMode, {3}).Rec(kEmfRectangle, {0, 0, 1000, -500});
             });
         },
         {{30, 10, kRedPixel}, {45, 10, kWhitePixel}, {10, 25, kWhitePixel}}},
        {"emf restore brings the saved brush back",
         [] {
             return EmfOf([](Emf &e) {
                 RedBrush(e)
                     .Rec(kEmfSaveDc, {})
                     .Rec(kEmfCreateBrush, {2, 0, kBlueRef, 0})
                     .Rec(kEmfSelect, {2})
                     .Rec(kEmfRestoreDc, {-1})
                     .Rec(kEmfRectangle, {0, 0, 32, 32});
             });
         },
         {{16, 16, kRedPixel}}},
        {"emf path filled",
         [] {
             return EmfOf([](Emf &e) {
                 // Between the begin and end records the polygon is added to the path; FillPath
                 // then paints it. The slanted side runs along x + y = 60, which puts (10, 10)
                 // inside and (50, 50) outside.
                 RedBrush(e)
                     .Rec(kEmfBeginPath, {})
                     .Rec(kEmfPolygon16, {0, 0, 0, 0, 3}, Points16({{0, 0}, {60, 0}, {0, 60}}))
                     .Rec(kEmfEndPath, {})
                     .Rec(kEmfFillPath, {0, 0, 0, 0});
             });
         },
         {{10, 10, kRedPixel}, {50, 50, kWhitePixel}}},
        {"emf clip rectangle",
         [] {
             return EmfOf([](Emf &e) {
                 RedBrush(e)
                     .Rec(kEmfIntersectClip, {0, 0, 32, 64})
                     .Rec(kEmfRectangle, {0, 0, 64, 64});
             });
         },
         {{16, 16, kRedPixel}, {48, 16, kWhitePixel}}},
        {"emf pie takes the quarter between its radials",
         [] {
             // After the box come the start point (64, 32), due right of the centre, and the end
             // point (32, 0), straight above it. Arcs run counter-clockwise, so the upper right
             // quarter is filled; clockwise would fill the other three.
             return EmfOf([](Emf &e) { RedBrush(e).Rec(kEmfPie, {0, 0, 64, 64, 64, 32, 32, 0}); });
         },
         {{44, 20, kRedPixel}, {20, 44, kWhitePixel}, {20, 20, kWhitePixel}}},
        {"emf bezier outline",
         [] {
             return EmfOf([](Emf &e) {
                 e.Rec(kEmfCreatePen, {1, 0, 6, 0, kBlueRef})
                     .Rec(kEmfSelect, {1})
                     .Rec(kEmfPolyBezier16, {0, 0, 0, 0, 4},
                          Points16({{0, 32}, {20, 32}, {44, 32}, {64, 32}}));
             });
         },
         {{32, 32, kBluePixel}, {32, 20, kWhitePixel}}},
        {"emf stretched bitmap keeps its rows the right way up",
         [] {
             return EmfOf([](Emf &e) {
                 // The 18 fields and the 8-byte record head take 80 bytes, so the bitmap header
                 // starts at 80 and its bits 40 bytes later, at 120. Rows are stored bottom first;
                 // read the other way, green would appear at the top left.
                 e.Rec(kEmfStretchDiBits,
                       {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 64, 64},
                       metafiles::TinyDib());
             });
         },
         {{16, 16, kRedPixel}, {48, 16, kBluePixel}, {16, 48, kGreenPixel}, {48, 48, kWhitePixel}}},
        {"emf block transfer of a bitmap, and of the brush without one",
         [] {
             return EmfOf([](Emf &e) {
                 // Here 23 fields put the bitmap at offset 100, and it is copied pixel for pixel
                 // to (10, 10). The second transfer has no bitmap and fills 40 to 48 on both axes
                 // with the red brush.
                 RedBrush(e)
                     .Rec(kEmfBitBlt, {0,   0,   0,
                                       0,   10,  10,
                                       2,   2,   0x00CC0020,
                                       0,   0,   FloatBits(1),
                                       0,   0,   FloatBits(1),
                                       0,   0,   0,
                                       0,   100, 40,
                                       140, 16},
                          metafiles::TinyDib())
                     .Rec(kEmfBitBlt, {0, 0,  0,
                                       0, 40, 40,
                                       8, 8,  kPatCopy,
                                       0, 0,  FloatBits(1),
                                       0, 0,  FloatBits(1),
                                       0, 0,  0,
                                       0, 0,  0,
                                       0, 0});
             });
         },
         {{10, 10, kRedPixel},
          {11, 10, kBluePixel},
          {10, 11, kGreenPixel},
          {44, 44, kRedPixel},
          {50, 50, kWhitePixel}}},
        {"emf bitmap set onto the device unscaled",
         [] {
             return EmfOf([](Emf &e) {
                 // The 17 fields end at offset 76. White at (21, 21) is the bitmap's own pixel,
                 // while (22, 22) lies outside it.
                 e.Rec(kEmfSetDiBitsToDevice,
                       {0, 0, 0, 0, 20, 20, 0, 0, 2, 2, 76, 40, 116, 16, 0, 0, 2},
                       metafiles::TinyDib());
             });
         },
         {{20, 20, kRedPixel}, {21, 20, kBluePixel}, {21, 21, kWhitePixel}, {22, 22, kWhitePixel}}},
        {"emf clip path",
         [] {
             return EmfOf([](Emf &e) {
                 // The first rectangle goes into the path and becomes the clip; mode 5 replaces
                 // the clip in force instead of combining with it. The second rectangle is then
                 // cut to 32 x 32.
                 RedBrush(e)
                     .Rec(kEmfBeginPath, {})
                     .Rec(kEmfRectangle, {0, 0, 32, 32})
                     .Rec(kEmfEndPath, {})
                     .Rec(kEmfSelectClipPath, {5})
                     .Rec(kEmfRectangle, {0, 0, 64, 64});
             });
         },
         {{16, 16, kRedPixel}, {48, 16, kWhitePixel}, {16, 48, kWhitePixel}}},
        {"emf excluded clip rectangle",
         [] {
             return EmfOf([](Emf &e) {
                 RedBrush(e)
                     .Rec(kEmfExcludeClip, {0, 0, 32, 64})
                     .Rec(kEmfRectangle, {0, 0, 64, 64});
             });
         },
         {{16, 16, kWhitePixel}, {48, 16, kRedPixel}}},
        {"emf poly-polygon with 32-bit points",
         [] {
             return EmfOf([](Emf &e) {
                 // After the bounds come 2 polygons, 6 points in total and 3 points for each
                 // polygon, then the points themselves. The triangles fill opposite corners and
                 // leave the middle white.
                 RedBrush(e).Rec(kEmfPolyPolygon, {0,  0, 0, 0,  2,  6,  3,  3,  0,  0,
                                                   20, 0, 0, 20, 63, 63, 43, 63, 63, 43});
             });
         },
         {{4, 4, kRedPixel}, {59, 59, kRedPixel}, {32, 32, kWhitePixel}}},
        {"emf comments are skipped",
         [] {
             return EmfOf([](Emf &e) {
                 e.Rec(kEmfComment, {8, 0x2B464D45, 0});
                 RedBrush(e).Rec(kEmfRectangle, {0, 0, 64, 64});
             });
         },
         {{32, 32, kRedPixel}}},
        {"wmf rectangle",
         [] {
             return WmfOf([](Wmf &w) {
                 // WMF parameters are stored last to first: the rectangle is bottom, right, top,
                 // left. Creating an object names no slot; it takes the first free one, so the
                 // brush is object 0. The colour is split into two words, low word first.
                 w.Rec(0x02FC, {0, int32_t(kRedRef), 0, 0})
                     .Rec(0x012D, {0})
                     .Rec(0x041B, {24, 24, 8, 8});
             });
         },
         {{16, 16, kRedPixel}, {30, 16, kWhitePixel}}},
        {"wmf window extent scales",
         [] {
             return WmfOf([](Wmf &w) {
                 // Replaces the 64 x 64 window that Wmf's constructor recorded, so lengths double
                 // and 16 lands on 32.
                 w.Rec(0x020C, {32, 32})
                     .Rec(0x02FC, {0, int32_t(kRedRef), 0, 0})
                     .Rec(0x012D, {0})
                     .Rec(0x041B, {16, 16, 0, 0});
             });
         },
         {{28, 28, kRedPixel}, {36, 36, kWhitePixel}}},
        {"wmf stretched bitmap",
         [] {
             return WmfOf([](Wmf &w) {
                 // The raster operation is split into two words, low one first; after it, heights
                 // come before widths and y before x.
                 w.Rec(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 64, 64, 0, 0}, metafiles::TinyDib());
             });
         },
         {{16, 16, kRedPixel}, {48, 16, kBluePixel}, {16, 48, kGreenPixel}, {48, 48, kWhitePixel}}},
        {"wmf pie",
         [] {
             return WmfOf([](Wmf &w) {
                 // The same pie as in the EMF row, with its eight numbers in reverse.
                 w.Rec(0x02FC, {0, int32_t(kRedRef), 0, 0})
                     .Rec(0x012D, {0})
                     .Rec(0x081A, {0, 32, 32, 64, 64, 64, 0, 0});
             });
         },
         {{44, 20, kRedPixel}, {20, 44, kWhitePixel}, {20, 20, kWhitePixel}}},
        {"wmf polygon",
         [] {
             return WmfOf([](Wmf &w) {
                 // Point lists are not reversed: after the count, x comes before y.
                 w.Rec(0x02FC, {0, int32_t(kRedRef), 0, 0})
                     .Rec(0x012D, {0})
                     .Rec(0x0324, {3, 0, 0, 60, 0, 0, 60});
             });
         },
         {{10, 10, kRedPixel}, {50, 50, kWhitePixel}}},
    };
    return cases;
}

TEST(MetafilePlayer, DrawsEachRecordKind)
{
    EnsureGuiApp();
    for (const PictureCase &c : PictureCases()) {
        SCOPED_TRACE(c.name);
        bool played = false;
        const QImage image = Render(c.bytes(), 64, 64, &played);
        EXPECT_TRUE(played);
        for (const Probe &p : c.probes)
            EXPECT_EQ(At(image, p.x, p.y), p.color) << "at " << p.x << "," << p.y;
    }
}

// An EMF font record: Arial of the height, bold, turned by escapement tenths of a degree.
std::string EmfFont(int32_t height, int32_t escapement)
{
    std::string font;
    for (int64_t v : {int64_t(height), int64_t(0), int64_t(escapement), int64_t(0), int64_t(700)})
        metafiles::Put(font, uint64_t(v), 4);
    font += std::string(8, '\0');
    for (char16_t c : std::u16string(u"Arial"))
        metafiles::Put(font, c, 2);
    // The face name has room for 32 UTF-16 characters, 64 bytes. "Arial" uses 10 of those bytes,
    // and the zeros after it also end the name.
    return font + std::string(64 - 10, '\0');
}

TEST(MetafilePlayer, TextIsDrawnAtItsReferencePoint)
{
    EnsureGuiApp();
    std::string text;
    for (char16_t c : std::u16string(u"HHHH"))
        metafiles::Put(text, c, 2);
    const auto emfText = [&text](int32_t x, int32_t y, int32_t escapement) {
        Emf emf;
        emf.width = emf.height = 128;
        // A negative height asks for an em of that size and not a cell, hence 24 pixels. The text
        // record has 17 fields, so its characters start at offset 76.
        emf.Rec(82, {1}, EmfFont(-24, escapement))
            .Rec(kEmfSelect, {1})
            .Rec(kEmfExtTextOutW, {0, 0, 0, 0, 1, 0, 0, x, y, 4, 76, 0, 0, 0, 0, 0, 0}, text);
        return emf.Bytes();
    };
    Wmf wmf;
    wmf.width = wmf.height = 128;
    // Wmf's constructor already recorded a 64 x 64 window, and changing width and height
    // afterwards affects the file header alone. The window is therefore set again, or the text
    // would be drawn at twice its size.
    wmf.Rec(0x020C, {128, 128})
        .Rec(0x02FB, {-24, 0, 0, 0, 700, 0, 0, 0, 0}, std::string("Arial\0", 6))
        .Rec(0x012D, {0})
        .Rec(0x0A32, {20, 8, 4, 0}, "HHHH");
    // Each picture and the box its dark pixels must fill and keep to: four letters of a
    // 24-pixel em run 72 pixels along and a 28-pixel cell across.
    const struct
    {
        const char *name;
        std::string bytes;
        QRect box;
    } cases[] = {
        {"emf", emfText(8, 20, 0), QRect(8, 20, 72, 28)},
        {"wmf", wmf.Bytes(), QRect(8, 20, 72, 28)},
        {"emf turned a quarter counter-clockwise", emfText(20, 110, 900), QRect(20, 38, 28, 72)},
    };
    // The third text starts at (20, 110) and runs upwards for 72 pixels, to y = 38. Its cell
    // extends to the right of that line, x 20 to 48.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Render(c.bytes, 128, 128);
        int dark = 0, outside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++(c.box.contains(x, y) ? dark : outside);
        EXPECT_GT(dark, 100);
        EXPECT_EQ(outside, 0);
    }
}

TEST(MetafilePlayer, LeavesTheCallersClipAndStateAlone)
{
    EnsureGuiApp();
    const std::string bytes = EmfOf([](Emf &e) {
        // The picture asks for a clip wider than the caller's. Were it to replace the caller's
        // clip instead of narrowing it, (48, 16) would turn red.
        RedBrush(e).Rec(kEmfIntersectClip, {0, 0, 64, 64}).Rec(kEmfRectangle, {0, 0, 64, 64});
    });
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::DeviceContext dc(image);
    dc.SetClipRect({0, 0, 32, 64});
    EXPECT_TRUE(PlayMetafile(bytes, dc, {0, 0, 64, 64}));
    EXPECT_EQ(At(image, 16, 16), kRedPixel);
    EXPECT_EQ(At(image, 48, 16), kWhitePixel);
    platform::Region clip;
    ASSERT_TRUE(dc.GetClipRegion(clip));
    EXPECT_EQ(clip.Bounds(), (TRect{0, 0, 32, 64}));
    dc.FillRect({0, 0, 64, 64}, 0xFF0000); // blue, still clipped by the caller's clip only
    EXPECT_EQ(At(image, 16, 16), kBluePixel);
    EXPECT_EQ(At(image, 48, 16), kWhitePixel);
}

// The share of our pixels that no reference pixel at most one pixel away matches within
// a tolerance per channel (the two renderers place edges up to a pixel apart). The
// reference is read shifted by offset.
double DifferentShare(const QImage &ours, const QImage &reference, QPoint offset = {})
{
    constexpr int kTolerance = 64;
    const auto close = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= kTolerance &&
               std::abs(qGreen(p) - qGreen(q)) <= kTolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= kTolerance;
    };
    int different = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    // With the offset (76, 39), our pixel (76, 39) is compared with the
                    // reference's (0, 0). Places outside the reference count as white, the ground
                    // our own pictures are drawn on.
                    const QPoint at = QPoint(x + dx, y + dy) - offset;
                    const QRgb q = reference.valid(at) ? reference.pixel(at) : qRgb(255, 255, 255);
                    matched = close(ours.pixel(x, y), q);
                }
            different += !matched;
        }
    return double(different) / (ours.width() * ours.height());
}

TEST(MetafilePlayer, FixturesMatchTheirReferences)
{
    EnsureGuiApp();
    for (const char *name :
         {"mf-shapes.emf", "mf-shapes.wmf", "mf-shapes-scaled.emf", "mf-shapes-scaled.wmf"}) {
        SCOPED_TRACE(name);
        const std::string stem = std::filesystem::path(name).stem().string();
        const QImage reference =
            QImage(QString::fromStdString((pictures::Folder() / (stem + ".png")).string()))
                .convertToFormat(QImage::Format_RGB32);
        // A PNG that cannot be read gives a null image, which stays null through the conversion
        // and is caught here, before its size is used.
        ASSERT_FALSE(reference.isNull());
        bool played = false;
        const QImage ours = Render(pictures::ReadBytes(pictures::Folder() / name),
                                   reference.width(), reference.height(), &played);
        EXPECT_TRUE(played);
        EXPECT_LT(DifferentShare(ours, reference), 0.04);
    }
}

TEST(MetafilePlayer, CorpusPicturesPlayAtTheirNaturalSize)
{
    EnsureGuiApp();
    struct Row
    {
        const char *name;
        TPoint natural;
        // The reference draws the picture's bounds at the top left where we, as the system
        // does, place its frame: the bounds start at (57, 29) device pixels here.
        QPoint offset;
    };
    // Natural sizes: the frames (22877 x 13780 and 4067 x 1608 hundredths of a mm) at 96 dpi.
    for (const Row &row : {Row{"emf-vml-object.emf", {865, 521}, {76, 39}},
                           Row{"emf-textbox-caption.emf", {154, 61}, {}}}) {
        SCOPED_TRACE(row.name);
        const std::string bytes = pictures::ReadBytes(pictures::Folder() / row.name);
        const auto header = ReadMetafileHeader(bytes);
        ASSERT_TRUE(header);
        // For the first picture 22877 x 96 / 2540 is 864.6 and 13780 gives 520.8, so the size is
        // rounded to the nearest pixel: 865 x 521.
        const TPoint natural = MetafileNaturalSize(*header, 96);
        EXPECT_EQ(natural, row.natural);
        bool played = false;
        const QImage ours = Render(bytes, natural.x, natural.y, &played);
        EXPECT_TRUE(played);
        const std::string stem = std::filesystem::path(row.name).stem().string();
        const QImage reference =
            QImage(QString::fromStdString((pictures::Folder() / (stem + ".png")).string()))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull());
        EXPECT_LT(DifferentShare(ours, reference, row.offset), 0.04);
    }
}

// Pictures the fuzz targets found faults with: each plays (or is refused) cleanly under
// the sanitizers.
TEST(MetafilePlayer, FuzzFindingsPlayCleanly)
{
    EnsureGuiApp();
    for (const std::string &name : pictures::FixtureNames("emf-fuzz-", ".emf")) {
        SCOPED_TRACE(name);
        Render(pictures::ReadBytes(pictures::Folder() / (name + ".emf")), 64, 64);
    }
}

TEST(MetafilePlayer, NaturalSizeFollowsTheFrameAndTheScreen)
{
    Emf emf;
    emf.width = 120;
    // The EMF frame for 80 pixels is 80 x 2540 / 96 = 2116 hundredths of a millimetre after
    // truncation. Back at 96 dpi that is 79.97, so the size must be rounded, not cut, to give 80.
    emf.height = 80;
    Wmf wmf;
    // Set after the constructor, these reach the placeable header but not the window record, which
    // still says 64 x 64; the expected size is the header's.
    wmf.width = 120;
    wmf.height = 80;
    for (const std::string &bytes : {emf.Bytes(), wmf.Bytes()}) {
        const auto header = ReadMetafileHeader(bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(MetafileNaturalSize(*header, 96), (TPoint{120, 80}));
        EXPECT_EQ(MetafileNaturalSize(*header, 192), (TPoint{240, 160}));
    }
}

// A field of a record replaced, counted in bytes from the start of the file.
std::string Patched(std::string bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xFF);
    return bytes;
}

TEST(MetafilePlayer, HostileFilesAreNotPictures)
{
    EnsureGuiApp();
    const std::string good = EmfOf([](Emf &e) { RedBrush(e).Rec(kEmfRectangle, {0, 0, 64, 64}); });
    // The header built by Emf is 88 bytes long. A record's size follows its type there, hence the
    // + 4 below; in a WMF the size comes first. The WMF offset is the 22-byte placeable header
    // plus the 18-byte file header.
    constexpr size_t kFirstRecord = 88;
    const std::string goodWmf = WmfOf([](Wmf &w) {
        w.Rec(0x02FC, {0, int32_t(kRedRef), 0, 0}).Rec(0x012D, {0}).Rec(0x041B, {64, 64, 0, 0});
    });
    constexpr size_t kWmfFirstRecord = 22 + 18;
    // The cut of 30 bytes removes the 20-byte end record and 10 bytes of the rectangle. The size
    // 22 is not a multiple of four.
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"emf cut in its header", good.substr(0, 60)},
        {"emf cut in a record", good.substr(0, good.size() - 30)},
        {"emf record of size 0", Patched(good, kFirstRecord + 4, 0)},
        {"emf record longer than the file", Patched(good, kFirstRecord + 4, 0x7FFFFFF0)},
        {"emf record size not in words", Patched(good, kFirstRecord + 4, 22)},
        {"emf object index outside the table", EmfOf([](Emf &e) { e.Rec(kEmfSelect, {100}); })},
        {"emf object created outside the table", EmfOf([](Emf &e) {
             e.Rec(kEmfCreateBrush, {4, 0, 0, 0});
         })},
        {"emf polygon count past its record", EmfOf([](Emf &e) {
             // At four bytes a point, 0x40000000 points make 2 to the power 32 bytes, which wraps
             // to 0 in 32 bits, so a length worked out in 32 bits would look empty.
             e.Rec(kEmfPolygon16, {0, 0, 0, 0, 0x40000000}, Points16({{0, 0}}));
         })},
        {"emf polyline shorter than its fields", EmfOf([](Emf &e) { e.Rec(kEmfPolyline16, {0}); })},
        {"emf text longer than its record", EmfOf([](Emf &e) {
             e.Rec(kEmfExtTextOutW, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0x10000000, 76, 0, 0, 0, 0, 0, 0});
         })},
        {"emf bitmap offsets outside the record", EmfOf([](Emf &e) {
             e.Rec(kEmfStretchDiBits,
                   {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 0x7FFFFFFF, 0, 0x00CC0020, 64, 64});
         })},
        {"wmf record of size 0", Patched(goodWmf, kWmfFirstRecord, 0)},
        {"wmf record longer than the file", Patched(goodWmf, kWmfFirstRecord, 0x7FFFFFFF)},
        {"wmf object index outside the table", WmfOf([](Wmf &w) { w.Rec(0x012D, {9}); })},
        {"wmf object table full", WmfOf([](Wmf &w) {
             // Nothing is deleted here and the table holds 4 objects, so the fifth create finds no
             // free slot.
             for (int i = 0; i < 5; ++i)
                 w.Rec(0x02FC, {0, 0, 0, 0});
         })},
        {"wmf polygon count past its record", WmfOf([](Wmf &w) {
             w.Rec(0x0324, {30000, 0, 0});
         })},
        {"wmf text longer than its record", WmfOf([](Wmf &w) {
             w.Rec(0x0521, {5000, 0, 0});
         })},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A file may be refused at its header or by the player. It is rendered only if the header
        // reads, and then played must come back false.
        EXPECT_FALSE(ReadMetafileHeader(c.bytes) && [&] {
            bool played = true;
            const QImage image = Render(c.bytes, 64, 64, &played);
            // Nothing drawn either.
            EXPECT_EQ(image.pixel(32, 32) & 0xFFFFFF, kWhitePixel);
            return played;
        }());
    }
    bool played = false;
    // The undamaged picture plays, so the refusals of its patched copies come from the damage and
    // not from the base file.
    Render(good, 64, 64, &played);
    EXPECT_TRUE(played);
}

// GradientFill rectangles shade from one vertex's colour to the other's, across or down;
// triangle meshes and rectangles naming missing vertices draw nothing and spoil nothing.
TEST(MetafilePlayer, GradientRectanglesShadeBetweenTheirVertices)
{
    EnsureGuiApp();
    constexpr uint32_t kGradientFill = 118;
    const auto vertex = [](int32_t x, int32_t y, uint16_t r, uint16_t g, uint16_t b) {
        // Coordinates take 32 bits and colours 16, with the visible 8 bits in the high byte:
        // 0xFF00 is full strength. The fourth value is alpha.
        std::string v;
        metafiles::Put(v, uint32_t(x), 4);
        metafiles::Put(v, uint32_t(y), 4);
        for (uint16_t c : {r, g, b, uint16_t(0)})
            metafiles::Put(v, c, 2);
        return v;
    };
    const auto gradient = [&](uint32_t mode, uint32_t second) {
        // Two vertices, then one rectangle given as a pair of vertex indices, 0 and second. With
        // two vertices, index 7 names none.
        std::string tail = vertex(0, 0, 0xFF00, 0, 0) + vertex(64, 32, 0, 0, 0xFF00);
        metafiles::Put(tail, 0, 4);
        metafiles::Put(tail, second, 4);
        return EmfOf([&](Emf &e) { e.Rec(kGradientFill, {0, 0, 63, 31, 2, 1, mode}, tail); });
    };
    const auto red = [](uint32_t c) { return int(c >> 16 & 0xFF); };
    const auto blue = [](uint32_t c) { return int(c & 0xFF); };
    const struct
    {
        const char *name;
        std::string bytes;
        bool shaded;
        std::pair<int, int> first, last; // the points nearest each vertex's colour
    } cases[] = {
        {"across", gradient(0, 1), true, {1, 16}, {62, 16}},
        {"down", gradient(1, 1), true, {32, 1}, {32, 30}},
        {"triangles", gradient(2, 1), false, {1, 16}, {62, 16}},
        {"a missing vertex", gradient(0, 7), false, {1, 16}, {62, 16}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool played = false;
        const QImage image = Render(c.bytes, 64, 64, &played);
        // Holds for the unshaded rows too: such a record is skipped and the picture still counts
        // as played.
        EXPECT_TRUE(played);
        const uint32_t first = At(image, c.first.first, c.first.second);
        const uint32_t last = At(image, c.last.first, c.last.second);
        EXPECT_EQ(At(image, 32, 48), kWhitePixel);
        if (!c.shaded) {
            EXPECT_EQ(std::pair(first, last), std::pair(kWhitePixel, kWhitePixel));
            continue;
        }
        // The limits allow for the shading already done at the probe. Down the 32 rows, at row 1
        // red is about 255 x 31 / 32 = 247 and blue about 8, within 230 and 25.
        EXPECT_GT(red(first), 230);
        EXPECT_LT(blue(first), 25);
        EXPECT_GT(blue(last), 230);
        EXPECT_LT(red(last), 25);
    }
}

} // namespace
