#pragma once
// Nearest palette colours, remembered per 15-bit colour cell: the first colour asked in
// a cell decides the answer for the whole cell.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TPaletteMatch
{
    uint8_t index = 0;
    uint32_t color = 0; // 0xRRGGBB
};

class TColorLookup
{
public:
    // palette: 0xRRGGBB entries, at most 256. Each entry claims its own cell, the first
    // entry winning.
    explicit TColorLookup(std::vector<uint32_t> palette);

    // The cached entry of the cell, else the entry with the smallest sum of channel
    // differences (the lower index on equal sums), then cached.
    TPaletteMatch Lookup(uint8_t red, uint8_t green, uint8_t blue);
    const std::vector<uint32_t> &Palette() const { return palette_; }

private:
    static constexpr size_t kCells = 32768;
    static size_t Cell(uint32_t red, uint32_t green, uint32_t blue);

    std::vector<uint32_t> palette_;
    std::array<int16_t, kCells> cache_;
};
