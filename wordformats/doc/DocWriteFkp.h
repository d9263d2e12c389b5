#pragma once
// Formatted disk pages of the DOC writer: character runs (CHPX) or paragraph runs (PAPX)
// packed into 512-byte pages with their property blocks, identical blocks shared
// within a page, a new page started when a run does not fit.
#include <cstdint>
#include <string>

constexpr size_t kDocPageSize = 512;
// A paragraph run's entry: the block's word offset and a height record left zero.
constexpr size_t kDocBxSize = 13;

class TDocFkp
{
public:
    explicit TDocFkp(bool paragraphs) : paragraphs_(paragraphs) { Start(); }

    // One run from start to end (FCs); runs are contiguous, so only the first run of a
    // page stores its start.
    void AddRun(uint32_t start, uint32_t end, const std::string &block);
    // Appends the page under construction to the finished pages when it holds runs.
    void Finish();
    const std::string &Pages() const { return pages_; }
    size_t PageCount() const { return pages_.size() / kDocPageSize; }

private:
    void Start();
    int32_t RunCount() const { return static_cast<uint8_t>(page_[kDocPageSize - 1]); }
    size_t EntrySize() const { return paragraphs_ ? kDocBxSize : 1; }
    size_t EntryAt(int32_t run) const;
    int32_t FindBlock(const std::string &block) const;
    size_t BlockCost(const std::string &block) const;
    size_t Place(const std::string &block);

    bool paragraphs_;
    std::string page_;
    size_t top_ = 0;
    size_t free_ = 0;
    std::string pages_;
};

// The first FC of each page and the FC after its last run, as the page table needs them.
uint32_t DocFkpFirstFc(const std::string &page);
uint32_t DocFkpLastFc(const std::string &page);
