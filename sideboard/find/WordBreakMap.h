#pragma once
// Which offsets of a paragraph separate words, worked out once for the whole paragraph:
// a pattern with word edges asks this at nearly every character, several times over.
// Valid for one search, while the document does not change.
#include <cstddef>
#include <cstdint>
#include <vector>

class TPar;

class WordBreakMap
{
public:
    // True for a separator and for any offset outside the paragraph's text.
    bool SeparatesAt(TPar &par, int32_t offset)
    {
        if (&par != par_)
            Build(par);
        return offset < 0 || offset >= static_cast<int32_t>(separates_.size()) ||
               separates_[size_t(offset)] != 0;
    }

private:
    void Build(TPar &par);

    const TPar *par_ = nullptr;
    std::vector<uint8_t> separates_;
};
