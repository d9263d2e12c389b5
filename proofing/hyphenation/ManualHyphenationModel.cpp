/*
 * Holds the break point chosen in one word, counted in letters before the break. The constructor
 * starts from the last allowed suggestion, a click picks the nearest letter boundary, and new
 * suggestions choose again from the front.
 */
#include "proofing/hyphenation/ManualHyphenationModel.h"

#include <algorithm>
#include <cstdlib>

ManualHyphenationModel::ManualHyphenationModel(WideString word, std::vector<int32_t> boundaries,
                                               std::vector<int32_t> suggested, int32_t keptAtStart,
                                               int32_t keptAtEnd)
    : word_(std::move(word)), boundaries_(std::move(boundaries)), suggested_(std::move(suggested)),
      keptAtStart_(keptAtStart), keptAtEnd_(keptAtEnd)
{
    // The last suggestion inside the allowed range.
    for (auto it = suggested_.rbegin(); it != suggested_.rend(); ++it) {
        // With 2 to 7 allowed and suggestions 3, 5, 8, the backward walk skips 8 and chooses 5.
        if (IsAllowed(*it)) {
            chosen_ = *it;
            break;
        }
    }
}

void ManualHyphenationModel::ClickAt(int32_t x)
{
    // std::clamp needs a lower bound no greater than the upper one, and the index found below is a
    // letter count only if there is one boundary more than letters.
    if (FirstAllowed() > LastAllowed() || boundaries_.size() != word_.size() + 1)
        return;
    int32_t nearest = 0;
    for (size_t k = 1; k < boundaries_.size(); ++k)
        if (std::abs(boundaries_[k] - x) < std::abs(boundaries_[size_t(nearest)] - x))
            nearest = int32_t(k);
    chosen_ = std::clamp(nearest, FirstAllowed(), LastAllowed());
}

void ManualHyphenationModel::Resuggest(std::vector<int32_t> suggested)
{
    suggested_ = std::move(suggested);
    chosen_ = -1;
    for (int32_t point : suggested_) {
        if (IsAllowed(point)) {
            chosen_ = point;
            return;
        }
    }
}
