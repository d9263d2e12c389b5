/*
 * Builds an octree of the colours it is given and reads a palette off its leaves. AddColor
 * descends by one bit of each channel per level and adds the pixel to the leaf it reaches, then
 * calls Reduce while leafCount_ exceeds maxColors_. Interior nodes are linked per level in
 * reducible_, from which Reduce picks.
 */
#include "foundation/pictures/TColorQuantizer.h"

namespace {

void CollectLeaves(const TOctreeNode &node, std::vector<uint32_t> &colors)
{
    if (node.leaf) {
        const uint64_t n = node.pixelCount;
        const auto mean = [n](uint64_t sum) { return n == 0 ? 0u : uint32_t(sum / n); };
        // A leaf's colour is its mean, rounded down: red values 10 and 13 give 11.
        colors.push_back(mean(node.redSum) << 16 | mean(node.greenSum) << 8 | mean(node.blueSum));
        return;
    }
    for (const auto &child : node.children)
        if (child)
            CollectLeaves(*child, colors);
}

} // namespace

TColorQuantizer::TColorQuantizer(int32_t maxColors)
    : root_(std::make_unique<TOctreeNode>()), maxColors_(maxColors)
{
    // AddColor links only the nodes it creates, so the root has to be listed here.
    reducible_[0] = root_.get();
}

void TColorQuantizer::ProcessImage(const TBitmap &bitmap)
{
    // The order affects the palette, since folds happen between pixels and take the newest node of
    // a level first.
    for (int32_t y = bitmap.Height() - 1; y >= 0; --y) {
        const uint8_t *row = bitmap.ScanLine(y);
        for (int32_t x = bitmap.Width() - 1; x >= 0; --x) {
            const uint8_t *p = row + size_t(x) * 3;
            AddColor(p[2], p[1], p[0]);
        }
    }
}

void TColorQuantizer::AddColor(uint8_t red, uint8_t green, uint8_t blue)
{
    TOctreeNode *node = root_.get();
    for (int32_t level = 0; level < kLevels && !node->leaf; ++level) {
        const int shift = 7 - level;
        // For (200, 100, 50) the top bits 1, 0, 0 give child 4 and the next bits 1, 1, 0 give
        // child 6.
        const size_t index =
            size_t((red >> shift & 1) << 2 | (green >> shift & 1) << 1 | (blue >> shift & 1));
        auto &child = node->children[index];
        if (!child) {
            child = std::make_unique<TOctreeNode>();
            if (level + 1 == kLevels) {
                child->leaf = true;
                ++leafCount_;
            } else {
                child->nextReducible = reducible_[size_t(level + 1)];
                reducible_[size_t(level + 1)] = child.get();
            }
        }
        node = child.get();
    }
    // Only the leaf counts the pixel; interior sums stay zero until Reduce fills them, so nothing
    // is counted twice.
    ++node->pixelCount;
    node->redSum += red;
    node->greenSum += green;
    node->blueSum += blue;
    // One fold may not be enough: a node with a single child leaves the count unchanged. Folding
    // the root empties reducible_[0] and ends the loop.
    while (leafCount_ > maxColors_ && reducible_[0] != nullptr)
        Reduce();
}

void TColorQuantizer::Reduce()
{
    int32_t level = kLevels - 1;
    while (level > 0 && reducible_[size_t(level)] == nullptr)
        --level;
    // No interior node lies deeper than this level, so all its children are leaves with complete
    // sums.
    TOctreeNode *node = reducible_[size_t(level)];
    reducible_[size_t(level)] = node->nextReducible;
    int32_t children = 0;
    for (auto &child : node->children) {
        if (!child)
            continue;
        node->pixelCount += child->pixelCount;
        node->redSum += child->redSum;
        node->greenSum += child->greenSum;
        node->blueSum += child->blueSum;
        child.reset();
        ++children;
    }
    node->leaf = true;
    // Folding three children removes three leaves and adds one, a change of -2.
    leafCount_ += 1 - children;
}

std::vector<uint32_t> TColorQuantizer::GetPaletteColors() const
{
    std::vector<uint32_t> colors;
    CollectLeaves(*root_, colors);
    return colors;
}
