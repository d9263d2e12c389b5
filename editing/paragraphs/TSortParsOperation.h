#pragma once
// Sorts a block of paragraphs by their text in the user's locale; the first run
// records the exchanges it made, later runs replay them, each run leaving the
// log reversed so that the next one takes its work back.
#include "document/undo/TSubOperation.h"

#include <cstdint>
#include <utility>
#include <vector>

class TSortParsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t First = 0;
    int32_t Last = 0;
    uint8_t Descending = 0;

private:
    void Sort();
    void Swap(int32_t a, int32_t b);

    bool executed_ = false;
    std::vector<std::pair<int32_t, int32_t>> log_;
};
