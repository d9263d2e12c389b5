#pragma once
// The word box of the Manual Hyphenation dialog (THyphenationBox) without its drawing:
// the x position of every letter boundary, the suggested points, the letters at both
// ends that may not be split off, and the point the user chose (-1 none).
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class ManualHyphenationModel
{
public:
    // boundaries: the x of the boundary after 0, 1, ... word-length letters; suggested:
    // letter counts before each suggested break.
    ManualHyphenationModel(WideString word, std::vector<int32_t> boundaries,
                           std::vector<int32_t> suggested, int32_t keptAtStart, int32_t keptAtEnd);

    const WideString &Word() const { return word_; }
    const std::vector<int32_t> &Boundaries() const { return boundaries_; }
    const std::vector<int32_t> &Suggested() const { return suggested_; }
    int32_t KeptAtStart() const { return keptAtStart_; }
    int32_t KeptAtEnd() const { return keptAtEnd_; }
    int32_t Chosen() const { return chosen_; }
    bool IsAllowed(int32_t point) const
    {
        return point >= FirstAllowed() && point <= LastAllowed();
    }

    // The boundary nearest to x, clamped into the allowed range.
    void ClickAt(int32_t x);
    // New suggestions (after the user's list changed): the first allowed one is chosen.
    void Resuggest(std::vector<int32_t> suggested);

private:
    int32_t FirstAllowed() const { return keptAtStart_ + 1; }
    int32_t LastAllowed() const { return int32_t(word_.size()) - keptAtEnd_; }

    WideString word_;
    std::vector<int32_t> boundaries_;
    std::vector<int32_t> suggested_;
    int32_t keptAtStart_;
    int32_t keptAtEnd_;
    int32_t chosen_ = -1;
};
