#pragma once
// The one limit every picture decoder obeys: decoded pictures of all documents share a
// budget of 256 MiB, counted at 3 bytes per pixel, so a picture whose decoded size alone
// is larger is refused as not a picture before anything is allocated.
#include <cstdint>

namespace platform {

constexpr uint64_t kPictureMemoryLimit = 0x10000000;
constexpr uint64_t kPictureBytesPerPixel = 3;

inline uint64_t DecodedPictureSize(uint64_t width, uint64_t height)
{
    return width * height * kPictureBytesPerPixel;
}

// Whether a picture of this size may be decoded: both sides at least 1 and its decoded
// size within the budget.
inline bool FitsPictureBudget(int64_t width, int64_t height)
{
    constexpr int64_t kSideLimit = 1 << 30; // keeps the product below overflow
    return width > 0 && height > 0 && width < kSideLimit && height < kSideLimit &&
           DecodedPictureSize(uint64_t(width), uint64_t(height)) <= kPictureMemoryLimit;
}

} // namespace platform
