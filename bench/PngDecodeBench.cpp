// Decoding a photograph-sized PNG: 4000 × 3000 RGB, written once by our own writer from
// a picture with smooth areas and noise, as cameras and screenshots give; and repainting
// a page that shows it, once it is decoded.
#include "PaginationTiming.h"
#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/TPNGImage.h"
#include "layout/PagePainter.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

const std::string &PhotoPng()
{
    static const std::string bytes = [] {
        std::mt19937 random(38);
        TBitmap bitmap(kWidth, kHeight, TPixelFormat::Bits24);
        for (int32_t y = 0; y < kHeight; ++y) {
            uint8_t *row = bitmap.ScanLine(y);
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint32_t noise = random() % 8;
                row[3 * x] = uint8_t(x * 255 / kWidth + noise);
                row[3 * x + 1] = uint8_t(y * 255 / kHeight + noise);
                row[3 * x + 2] = uint8_t((x + y) % 256);
            }
        }
        return TPNGImage(std::move(bitmap)).SaveToBytes();
    }();
    return bytes;
}

void BM_DecodeRgbPng4000x3000(benchmark::State &state)
{
    const std::string &bytes = PhotoPng();
    for (auto _ : state) {
        TPNGImage png;
        benchmark::DoNotOptimize(png.LoadFromBytes(bytes));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 3);
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeRgbPng4000x3000)->Unit(benchmark::kMillisecond);

// The photograph fitted to the text width of a letter page, under a line of text.
std::unique_ptr<TDoc> PhotoDocument()
{
    constexpr int32_t kTextWidth = 9360, kTextHeight = 12960; // twips
    auto doc = std::make_unique<TDoc>(false);
    TPar &par = *doc->ParagraphAt(0);
    par.Attrs() = DefaultParAttrs();
    par.AppendText(u"A photograph:");
    auto shape = std::make_unique<TShape>(doc.get());
    shape->Picture().ImageKind = gkPng;
    if (!shape->Picture().SetSourceFile({}, PhotoPng(), false) ||
        !shape->TakeNaturalSizeFromPicture())
        return nullptr;
    shape->FitScale(kTextWidth, kTextHeight, true);
    par.AppendCode(icObject, uint32_t(doc->AddShape(std::move(shape))));
    par.AppendCode(icSpecialChar, scParMark);
    return doc;
}

void BM_RepaintPageWithDecodedPhoto(benchmark::State &state)
{
    static pagination_timing::Setup &setup = *new pagination_timing::Setup;
    (void)setup;
    std::unique_ptr<TDoc> doc = PhotoDocument();
    QImage page;
    // The first paint decodes the picture and scales it once.
    if (!doc || !PaintPageImage(*doc, 0, page) || doc->Shape(1)->Picture().DrawCount() != 1) {
        state.SkipWithError("the photograph page does not paint the photograph");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintPageImage(*doc, 0, page));
    state.counters["page_px"] = double(page.width()) * page.height();
}
BENCHMARK(BM_RepaintPageWithDecodedPhoto)->Unit(benchmark::kMillisecond);

} // namespace
