/*
 * Packs runs into a page that fills from both ends: FCs and run entries grow from the front,
 * property blocks grow down from the top, and free_ tracks the gap between them. AddRun reuses a
 * block through FindBlock or stores it with Place, and moves to a new page when the gap is too
 * small. The run count lives in the page's last byte. Finish must follow the last run, or the page
 * under construction never reaches pages_.
 */
#include "wordformats/doc/DocWriteFkp.h"

#include "platform/LittleEndian.h"

#include <cstring>

namespace {

constexpr size_t kFcSize = 4;
constexpr size_t kCountByte = kDocPageSize - 1;
constexpr size_t kChpxTop = 511;
constexpr size_t kPapxTop = 510;

} // namespace

void TDocFkp::Start()
{
    page_.assign(kDocPageSize, '\0');
    top_ = free_ = paragraphs_ ? kPapxTop : kChpxTop;
}

size_t TDocFkp::EntryAt(int32_t run) const
{
    return kFcSize * static_cast<size_t>(RunCount() + 1) + EntrySize() * static_cast<size_t>(run);
}

// What a new block takes below the top: its length bytes and block, kept even.
size_t TDocFkp::BlockCost(const std::string &block) const
{
    if (block.empty())
        return 0;
    const size_t size = block.size() + (paragraphs_ ? 2 : 1);
    return (size + 1) & ~size_t{1};
}

// The word offset of an identical block already in the page, else -1.
int32_t TDocFkp::FindBlock(const std::string &block) const
{
    for (int32_t run = RunCount() - 1; run >= 0; --run) {
        // Entries hold offsets in words, so one byte reaches the whole page; this is why blocks
        // start at even positions. Zero means a run without a block.
        const size_t offset = static_cast<uint8_t>(page_[EntryAt(run)]) * size_t{2};
        if (offset == 0)
            continue;
        size_t length = 0;
        size_t start = 0;
        if (paragraphs_) {
            length = static_cast<uint8_t>(page_[offset + 1]) * size_t{2};
            start = offset + 2;
        } else {
            length = static_cast<uint8_t>(page_[offset]);
            start = offset + 1;
        }
        if (length == block.size() && page_.compare(start, length, block) == 0)
            return static_cast<int32_t>(offset / 2);
    }
    return -1;
}

size_t TDocFkp::Place(const std::string &block)
{
    if (block.empty())
        return 0;
    const size_t cost = BlockCost(block);
    const size_t at = (top_ - cost) & ~size_t{1};
    if (paragraphs_) {
        page_[at] = 0;
        // Paragraph blocks state their length in words, so 5 bytes count as 3 and the page's zero
        // byte pads them.
        page_[at + 1] = static_cast<char>((block.size() + 1) / 2);
        std::memcpy(&page_[at + 2], block.data(), block.size());
    } else {
        page_[at] = static_cast<char>(block.size());
        std::memcpy(&page_[at + 1], block.data(), block.size());
    }
    free_ -= top_ - at;
    top_ = at;
    return at / 2;
}

void TDocFkp::AddRun(uint32_t start, uint32_t end, const std::string &block)
{
    const size_t perRun = kFcSize + EntrySize();
    int32_t shared = -1;
    if (RunCount() > 0 && free_ >= perRun && !block.empty())
        shared = FindBlock(block);
    // An empty page is not checked, so a block must fit one: for paragraphs 510 - 21 bytes remain,
    // enough for a block of 486.
    if (shared < 0 && RunCount() > 0 && free_ < perRun + BlockCost(block)) {
        Finish();
        Start();
    }
    const size_t offset = shared >= 0 ? static_cast<size_t>(shared) : Place(block);
    const int32_t count = RunCount();
    if (count == 0) {
        platform::WriteLittleEndian32(&page_[0], start);
        platform::WriteLittleEndian32(&page_[kFcSize], end);
        page_[2 * kFcSize] = static_cast<char>(offset);
        free_ -= perRun + kFcSize;
    } else {
        const size_t entries = kFcSize * static_cast<size_t>(count + 1);
        const size_t entryBytes = EntrySize() * static_cast<size_t>(count);
        // The new FC goes between the FCs and the entries, which move up by 4. With two character
        // runs, the entries move from 12 to 16 and the new one lands at 18.
        std::memmove(&page_[entries + kFcSize], &page_[entries], entryBytes);
        platform::WriteLittleEndian32(&page_[entries], end);
        const size_t at = entries + kFcSize + entryBytes;
        std::memset(&page_[at], 0, EntrySize());
        page_[at] = static_cast<char>(offset);
        free_ -= perRun;
    }
    page_[kCountByte] = static_cast<char>(count + 1);
}

void TDocFkp::Finish()
{
    // Without runs nothing is added, so a repeated call is harmless.
    if (RunCount() == 0)
        return;
    pages_ += page_;
    Start();
}

uint32_t DocFkpFirstFc(const std::string &page)
{
    return platform::ReadLittleEndian32(page.data());
}

uint32_t DocFkpLastFc(const std::string &page)
{
    // A page of n runs has n + 1 FCs, so index n is the end of the last run.
    const size_t count = static_cast<uint8_t>(page[kCountByte]);
    return platform::ReadLittleEndian32(page.data() + kFcSize * count);
}
