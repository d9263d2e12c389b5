/*
 * Sets up, blanks and range-checks the page geometry of a section. The default is a complete setup
 * ready to use, while the cleared form marks every value as unset for merging. Clamping works in
 * place and in order, because each limit is taken from values already corrected; it leaves
 * TextWidth and the pixel slots as they were.
 */
#include "document/TPageSetup.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int32_t kMinPageSize = 1440;
constexpr int32_t kMaxPageSize = 31680;
constexpr int32_t kMinTextExtent = 180; // what margins leave of the page at least

int32_t ClampMargin(int32_t margin, int32_t limit)
{
    // The limit cannot be negative here: pages are at least 1440 and the first margin of a pair
    // leaves at least 180.
    return std::min(std::max(margin, 0), limit);
}

} // namespace

void SetDefaultPageSetup(TPageSetup &setup)
{
    std::memset(&setup, 0, sizeof(setup));
    setup.PageWidth = 12240;
    setup.PageHeight = 15840;
    setup.LeftMargin = setup.RightMargin = setup.TopMargin = setup.BottomMargin = 1440;
    setup.HeaderDistance = setup.FooterDistance = 720;
    // 12240 less two margins of 1440.
    setup.TextWidth = 9360;
    setup.LineNumberStart = 1;
}

void ClearPageSetup(TPageSetup &setup)
{
    int32_t slots[kPageSetupSlotCount];
    std::fill(std::begin(slots), std::end(slots), kUnsetPageSetupValue);
    std::memcpy(&setup, slots, sizeof(setup));
    // The slot fill leaves these bytes holding pieces of a four-byte value, so each needs its own
    // marker.
    setup.Orientation = kUnsetPageSetupByte;
    setup.MirrorMargins = setup.DifferentOddEven = kUnsetPageSetupByte;
    setup.DifferentFirstPage = setup.SuppressEndnotes = kUnsetPageSetupByte;
}

// Unset values are treated as numbers: an unset width becomes 1440 and an unset margin 0, so a
// merged setup loses its marks here.
void ClampPageSetup(TPageSetup &setup)
{
    setup.PageWidth = std::clamp(setup.PageWidth, kMinPageSize, kMaxPageSize);
    setup.PageHeight = std::clamp(setup.PageHeight, kMinPageSize, kMaxPageSize);
    // The left margin takes its share first. With a width of 1440 and a left margin of 2000, left
    // becomes 1260 and right is held to 0.
    setup.LeftMargin = ClampMargin(setup.LeftMargin, setup.PageWidth - kMinTextExtent);
    setup.RightMargin =
        ClampMargin(setup.RightMargin, setup.PageWidth - kMinTextExtent - setup.LeftMargin);
    setup.TopMargin = ClampMargin(setup.TopMargin, setup.PageHeight - kMinTextExtent);
    setup.BottomMargin =
        ClampMargin(setup.BottomMargin, setup.PageHeight - kMinTextExtent - setup.TopMargin);
    int32_t distanceLimit = platform::MulDiv(setup.PageHeight, 40, 100);
    setup.HeaderDistance = ClampMargin(setup.HeaderDistance, distanceLimit);
    setup.FooterDistance = ClampMargin(setup.FooterDistance, distanceLimit);
}
