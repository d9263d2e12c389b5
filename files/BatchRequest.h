#pragma once
// What a batch conversion is asked to do: the source types, the folders and the format
// converted into.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>

// The source types in the order of the batch conversion's boxes.
constexpr size_t kBatchSourceTypeCount = 6;

struct TBatchRequest
{
    std::array<bool, kBatchSourceTypeCount> Types{};
    WideString SourceFolder;
    WideString DestFolder;
    bool Subfolders = false;
    int32_t Destination = 0; // index into the destination names
};
