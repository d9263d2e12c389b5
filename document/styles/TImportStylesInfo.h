#pragma once
// What to import from another style list and what the import did.
#include <cstdint>
#include <deque>
#include <vector>

class StyleClashQuestion;
class TStyleList;

enum TImportStylesOption : uint32_t
{
    isReplaceSameName = 1, // a source style replaces the target style of the same name
};

struct TImportStylesInfo
{
    uint32_t Options = 0;
    const TStyleList *Source = nullptr;
    std::deque<int32_t> Queue;     // source indices still to import
    std::vector<int32_t> Imported; // target indices filled, in import order
    // Asked on name clashes in copy mode; without one, source styles replace without asking.
    StyleClashQuestion *Question = nullptr;
};
