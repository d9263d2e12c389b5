/*
 * Sorts command ids into bands by a table of inclusive ranges, and ids with a data value into
 * equal sub-bands by division.
 */
#include "app/core/CommandIds.h"

namespace {

struct TBandRange
{
    TCommandId first;
    TCommandId last;
};

// The row index is cast to TCommandBand, so the rows must keep the order of the enum.
constexpr TBandRange kBands[kCommandBandCount] = {
    {100, 2999},    {3000, 5999},   {6000, 8999},   {9000, 11999},
    {12000, 14999}, {15000, 17999}, {90000, 92999}, {100000, 102999},
};

} // namespace

std::optional<TCommandBand> CommandBandOf(TCommandId id)
{
    for (int band = 0; band < kCommandBandCount; ++band)
        if (id >= kBands[band].first && id <= kBands[band].last)
            return static_cast<TCommandBand>(band);
    return std::nullopt;
}

std::optional<int> ParamSubBandOf(TCommandId id)
{
    if (id < kFirstParamCommand ||
        id >= kFirstParamCommand + kParamSubBandCount * kParamSubBandSize)
        return std::nullopt;
    // For 206000 this is 6000 / 3000 = 2.
    return (id - kFirstParamCommand) / kParamSubBandSize;
}
