#pragma once
// The program-wide per-file statistics: for each document file name, the editing time
// and typed characters its last save stored and the day of that save. Documents store
// their totals when saved and take them back when the file is opened again.
#include "platform/StringTypes.h"

#include <cstdint>
#include <map>

// The stored record: three little-endian 32-bit values.
struct TFileStatistics
{
    int32_t Seconds = 0;
    int32_t TypedCharacters = 0;
    int32_t DayIndex = 0; // DateToDayIndex of the day of the save
};
static_assert(sizeof(TFileStatistics) == 12);

class FileStatisticsTable
{
public:
    // nullptr when the name has no record.
    TFileStatistics *Find(const WideString &fileName);
    // The name's record, added zeroed when absent.
    TFileStatistics &FindOrAdd(const WideString &fileName);
    const std::map<WideString, TFileStatistics> &Records() const { return records_; }
    void Remove(const WideString &fileName) { records_.erase(fileName); }
    void Clear() { records_.clear(); }

private:
    std::map<WideString, TFileStatistics> records_;
};

FileStatisticsTable &GetFileStatisticsTable();
