/*
 * Checks the envelope dialog's values, keeps its size list and turns a feed method into a place on
 * the page. A number is tested against its range before it reaches the options through a member
 * pointer, so FieldOf and EnvelopeRangeOf must agree on each TEnvelopeValue. In the size box,
 * ShowSize keeps the list and the index in step, and a successful Choose ends in it.
 */
#include "output/EnvelopeLayout.h"

#include "foundation/PaperSizes.h"
#include "foundation/settings/OptionRecords.h"

#include <algorithm>

namespace {

constexpr char kCustomSize[] = "custom";
// Both ends of the paper range count, hence the + 1; the same number is the index at which
// "custom" stands.
constexpr int32_t kEnvelopeCount = kLastEnvelopePaper - kFirstEnvelopePaper + 1;

int32_t TEnvelopeOptions::*FieldOf(TEnvelopeValue value)
{
    switch (value) {
    case TEnvelopeValue::Width:
        return &TEnvelopeOptions::Width;
    case TEnvelopeValue::Height:
        return &TEnvelopeOptions::Height;
    case TEnvelopeValue::DeliveryLeft:
        return &TEnvelopeOptions::DA_Left;
    case TEnvelopeValue::DeliveryTop:
        return &TEnvelopeOptions::DA_Top;
    case TEnvelopeValue::ReturnLeft:
        return &TEnvelopeOptions::RA_Left;
    default:
        return &TEnvelopeOptions::RA_Top;
    }
}

} // namespace

TEnvelopeRange EnvelopeRangeOf(TEnvelopeValue value)
{
    switch (value) {
    case TEnvelopeValue::Width:
    case TEnvelopeValue::Height:
        return kEnvelopeSideRange;
    case TEnvelopeValue::DeliveryLeft:
        return kDeliveryLeftRange;
    case TEnvelopeValue::DeliveryTop:
        return kDeliveryTopRange;
    case TEnvelopeValue::ReturnLeft:
        return kReturnLeftRange;
    default:
        return kReturnTopRange;
    }
}

bool SetEnvelopeValue(TEnvelopeOptions &options, TEnvelopeValue value, int32_t number)
{
    // Both bounds are allowed: a width of 1440 is stored, 1439 is refused.
    const TEnvelopeRange range = EnvelopeRangeOf(value);
    if (number < range.min || number > range.max)
        return false;
    options.*FieldOf(value) = number;
    return true;
}

TEnvelopeSizeBox::TEnvelopeSizeBox()
{
    for (int32_t i = kFirstEnvelopePaper; i <= kLastEnvelopePaper; ++i)
        items_.push_back(GetPaperSizeName(i, true));
}

void TEnvelopeSizeBox::ShowSize(int32_t width, int32_t height)
{
    const int32_t found = FindEnvelopeSize(width, height);
    if (found >= 0) {
        items_.resize(kEnvelopeCount); // a listed size takes "custom" away again
        index_ = found - kFirstEnvelopePaper;
        return;
    }
    // While "custom" is shown the list is one longer than this, so a second unlisted size adds
    // nothing.
    if (int32_t(items_.size()) == kEnvelopeCount)
        items_.push_back(kCustomSize);
    index_ = kEnvelopeCount;
}

bool TEnvelopeSizeBox::Choose(int32_t index, int32_t &width, int32_t &height)
{
    // "custom" has the index kEnvelopeCount, so it is refused here together with indexes outside
    // the list.
    if (index < 0 || index >= kEnvelopeCount)
        return false;
    const TPaperSizeInfo &paper = PaperSizeInfo(kFirstEnvelopePaper + index);
    width = std::max(paper.Width, paper.Height);
    height = std::min(paper.Width, paper.Height);
    ShowSize(width, height);
    return true;
}

bool EnvelopeFeedLandscape(int32_t feed)
{
    return feed >= 3 && feed <= 5;
}

TEnvelopeOffset EnvelopeOffset(int32_t feed, bool faceUp, int32_t pageWidth, int32_t pageHeight,
                               int32_t envelopeWidth, int32_t envelopeHeight)
{
    // The free space beside and below the envelope: a page 2550 wide and an envelope 1250 wide
    // leave 1300, so method 1 gives x = 650 and method 2 gives 1300. Face up swaps the top and
    // bottom places of methods 3 and 5.
    const int32_t right = pageWidth - envelopeWidth;
    const int32_t bottom = pageHeight - envelopeHeight;
    switch (feed) {
    case 1:
        return {right / 2, 0};
    case 2:
        return {right, 0};
    case 3:
        return faceUp ? TEnvelopeOffset{0, bottom} : TEnvelopeOffset{0, 0};
    case 4:
        return {0, bottom / 2};
    case 5:
        return faceUp ? TEnvelopeOffset{0, 0} : TEnvelopeOffset{0, bottom};
    default:
        return {0, 0};
    }
}
