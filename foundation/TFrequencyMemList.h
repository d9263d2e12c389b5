#pragma once
// Counts equal fixed-size records and tells which occurs most, as the writers use it to
// find the format that dominates a range. On a tie the record counted first stays.
#include <cstdint>
#include <string>
#include <vector>

class TFrequencyMemList
{
public:
    explicit TFrequencyMemList(size_t recordSize) : recordSize_(recordSize) {}

    void Add(const void *record, int32_t weight);
    // Searched from the end; -1 when absent.
    int32_t IndexOf(const void *record) const;

    size_t Count() const { return records_.size(); }
    int32_t CountAt(size_t index) const { return counts_[index]; }
    const void *RecordAt(size_t index) const { return records_[index].data(); }
    // The most frequent record, or nothing before the first Add.
    const void *MostFrequent() const;
    int32_t HighestCount() const { return highest_; }

private:
    size_t recordSize_;
    std::vector<std::string> records_;
    std::vector<int32_t> counts_;
    int32_t highest_ = 0;
    int32_t mostFrequent_ = -1;
};
