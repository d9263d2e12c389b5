/*
 * Looks up or creates records in a map, whose entries keep their address until removed, within one
 * table shared program-wide.
 */
#include "foundation/settings/FileStatisticsTable.h"

TFileStatistics *FileStatisticsTable::Find(const WideString &fileName)
{
    auto it = records_.find(fileName);
    return it == records_.end() ? nullptr : &it->second;
}

TFileStatistics &FileStatisticsTable::FindOrAdd(const WideString &fileName)
{
    return records_[fileName];
}

FileStatisticsTable &GetFileStatisticsTable()
{
    static FileStatisticsTable table;
    return table;
}
