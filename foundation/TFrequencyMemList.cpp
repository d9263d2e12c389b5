/*
 * Keeps records and counts in two parallel vectors and updates the leader inside Add, so asking
 * for the most frequent record needs no scan.
 */
#include "foundation/TFrequencyMemList.h"

#include <cstring>

void TFrequencyMemList::Add(const void *record, int32_t weight)
{
    int32_t index = IndexOf(record);
    if (index < 0) {
        records_.emplace_back(static_cast<const char *>(record), recordSize_);
        counts_.push_back(0);
        index = static_cast<int32_t>(records_.size()) - 1;
    }
    counts_[index] += weight;
    // The first test lets the very first record lead even when its weight does not exceed the
    // initial highest_ of 0.
    if (mostFrequent_ < 0 || counts_[index] > highest_) {
        highest_ = counts_[index];
        mostFrequent_ = index;
    }
}

int32_t TFrequencyMemList::IndexOf(const void *record) const
{
    // Add stores equal records once, so the direction affects speed, not the index found.
    for (size_t i = records_.size(); i > 0; --i)
        if (std::memcmp(records_[i - 1].data(), record, recordSize_) == 0)
            return static_cast<int32_t>(i - 1);
    return -1;
}

const void *TFrequencyMemList::MostFrequent() const
{
    return mostFrequent_ < 0 ? nullptr : records_[mostFrequent_].data();
}
