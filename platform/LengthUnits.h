#pragma once
// How many of one length unit make another. Document lengths are twips (1/1440 inch),
// font sizes often half-points, drawings English Metric Units (EMU, 914400 to the inch).
// The constants are integers so that twips stay exact; code that divides in floating
// point says so where it divides.
#include <cstdint>

constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kTwipsPerPoint = 20;
constexpr int32_t kPointsPerInch = 72;
constexpr int32_t kHalfPointsPerPoint = 2;
constexpr int32_t kHalfPointsPerInch = kHalfPointsPerPoint * kPointsPerInch;
constexpr int32_t kEighthsPerPoint = 8;    // border widths in binary documents
constexpr int32_t kTenthsPerHalfPoint = 5; // sizes typed with one decimal
constexpr double kPointsPerTwip = 1.0 / kTwipsPerPoint;

constexpr int32_t kEmuPerTwip = 635;
constexpr int32_t kEmuPerPoint = kEmuPerTwip * kTwipsPerPoint;
constexpr int32_t kEmuPerInch = kEmuPerTwip * kTwipsPerInch;

constexpr int32_t kHundredthsMmPerInch = 2540;
constexpr double kMmPerInch = 25.4;

// The screen resolution the Windows conventions assume, at which a pixel is 15 twips.
constexpr int32_t kStandardPixelsPerInch = 96;
constexpr int32_t kTwipsPerStandardPixel = kTwipsPerInch / kStandardPixelsPerInch;
