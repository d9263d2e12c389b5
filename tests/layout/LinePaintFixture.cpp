/*
 * Paints laid-out lines on the service bitmap and reads the pixels back for the line painting
 * tests. PaintLine clears the bitmap first, so a test samples what its latest call drew; the
 * sampling methods scan boxes in device pixels whose right and bottom edges are excluded. The
 * bitmap is shared between tests, which is why it is created just when none exists and its clip is
 * reset before each test.
 */
#include "LinePaintFixture.h"

#include "document/TInlineCode.h"
#include "foundation/ScreenUnits.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"

#include <QImage>

uint32_t FakePaintContext::PaletteColor(TColorSchemeSlot slot) const
{
    switch (slot) {
    case csPageBackground:
        return kPaintWhite;
    case csSpecialSymbol:
        return kPaintBlue;
    default:
        return kPaintBlack;
    }
}

void LinePaintTest::SetUpTestSuite()
{
    LayoutTest::SetUpTestSuite();
    if (!ServiceBitmapExists())
        CreateServiceBitmap();
    // At 96 DPI a pixel is 15 twips, which the pixel figures in the tests rely on.
    SetScreenDpi(96);
}

void LinePaintTest::SetUp()
{
    LayoutTest::SetUp();
    ServiceBitmap().ResetClip();
}

TPar &LinePaintTest::BigPar(std::u16string_view text,
                            std::initializer_list<std::pair<uint8_t, uint32_t>> codes)
{
    TPar &par = paintOwner.AddPar();
    // Comes before the given codes, so a size code from the caller takes effect over it.
    par.AppendCode(caSize, 72);
    for (const auto &[code, value] : codes)
        par.AppendCode(code, value);
    AppendText(par, text);
    par.AppendCode(icSpecialChar, scParMark);
    return par;
}

void LinePaintTest::TearDown()
{
    paintOwner.Clear();
    LayoutTest::TearDown();
}

platform::DeviceContext &LinePaintTest::Surface()
{
    return ServiceBitmap().DC();
}

void LinePaintTest::ClearSurface()
{
    ServiceBitmap().Image().fill(Qt::white);
}

void LinePaintTest::PaintLine(TLine &line, int32_t passes)
{
    ClearSurface();
    line.Paint(Surface(), kLeft, passes, kTop);
}

int32_t LinePaintTest::XOf(TLine &line, int32_t n)
{
    return kLeft + line.GetCharX(n);
}

int32_t LinePaintTest::BaselineOf(const TLine &line)
{
    // Adding 8 rounds to the nearest pixel: an ascent of 695 gives 43 and 696 gives 44.
    return kTop + (line.Ascent + 8) / 16; // measuring units are sixteenths of a pixel
}

uint32_t LinePaintTest::Pixel(int32_t x, int32_t y) const
{
    const QRgb rgb = ServiceBitmap().Image().pixel(x, y);
    // Qt keeps red in the highest colour byte, the tests' colours in the lowest: opaque red
    // 0xFFFF0000 becomes 0x0000FF, with the alpha dropped.
    return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

std::vector<int32_t> LinePaintTest::InkRows(const platform::PixelRect &box,
                                            std::function<bool(uint32_t)> match) const
{
    std::vector<int32_t> rows;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) {
            const uint32_t pixel = Pixel(x, y);
            // One match settles the row, so a row is listed once and the list ascends; its front
            // and back give the extent of the ink, and an empty list means no match.
            if (match ? match(pixel) : pixel != kPaintWhite) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

std::vector<int32_t> LinePaintTest::InkColumns(const platform::PixelRect &box,
                                               std::function<bool(uint32_t)> match) const
{
    std::vector<int32_t> columns;
    for (int32_t x = box.left; x < box.right; ++x) {
        for (int32_t y = box.top; y < box.bottom; ++y) {
            const uint32_t pixel = Pixel(x, y);
            if (match ? match(pixel) : pixel != kPaintWhite) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

std::vector<uint32_t> LinePaintTest::Pixels(const platform::PixelRect &box) const
{
    std::vector<uint32_t> pixels;
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            pixels.push_back(Pixel(x, y));
    return pixels;
}
