// Decoding a photograph-sized PNG: 4000 × 3000 RGB, written once by our own writer from
// a picture with smooth areas and noise, as cameras and screenshots give.
#include "foundation/TPNGImage.h"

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

} // namespace
