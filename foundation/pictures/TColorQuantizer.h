#pragma once
// An octree colour quantizer: every colour of a picture is added to a tree eight levels
// deep (one level per bit of each channel), and while there are more leaves than the
// colours wanted the deepest reducible node folds its children into itself. Leaves are
// the palette.
#include "foundation/pictures/TBitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TOctreeNode
{
    bool leaf = false;
    uint64_t pixelCount = 0;
    uint64_t redSum = 0;
    uint64_t greenSum = 0;
    uint64_t blueSum = 0;
    TOctreeNode *nextReducible = nullptr;
    std::array<std::unique_ptr<TOctreeNode>, 8> children;
};

class TColorQuantizer
{
public:
    explicit TColorQuantizer(int32_t maxColors);

    // Adds every pixel of a 24-bit bitmap, last line first and each line from its end.
    void ProcessImage(const TBitmap &bitmap);
    void AddColor(uint8_t red, uint8_t green, uint8_t blue);
    int32_t LeafCount() const { return leafCount_; }
    // The leaves, depth first with children in index order, as 0xRRGGBB.
    std::vector<uint32_t> GetPaletteColors() const;

private:
    static constexpr int32_t kLevels = 8;
    void Reduce();

    std::unique_ptr<TOctreeNode> root_;
    int32_t leafCount_ = 0;
    std::array<TOctreeNode *, kLevels> reducible_{};
    int32_t maxColors_;
};
