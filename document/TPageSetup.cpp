#include "document/TPageSetup.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int32_t MinPageSize = 1440;
constexpr int32_t MaxPageSize = 31680;
constexpr int32_t MinTextExtent = 180; // what margins leave of the page at least

int32_t ClampMargin(int32_t margin, int32_t limit)
{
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
    setup.TextWidth = 9360;
    setup.LineNumberStart = 1;
}

void ClearPageSetup(TPageSetup &setup)
{
    int32_t slots[PageSetupSlotCount];
    std::fill(std::begin(slots), std::end(slots), UnsetPageSetupValue);
    std::memcpy(&setup, slots, sizeof(setup));
    setup.Orientation = UnsetPageSetupByte;
    setup.MirrorMargins = setup.DifferentOddEven = UnsetPageSetupByte;
    setup.DifferentFirstPage = setup.SuppressEndnotes = UnsetPageSetupByte;
}

void ClampPageSetup(TPageSetup &setup)
{
    setup.PageWidth = std::clamp(setup.PageWidth, MinPageSize, MaxPageSize);
    setup.PageHeight = std::clamp(setup.PageHeight, MinPageSize, MaxPageSize);
    setup.LeftMargin = ClampMargin(setup.LeftMargin, setup.PageWidth - MinTextExtent);
    setup.RightMargin =
        ClampMargin(setup.RightMargin, setup.PageWidth - MinTextExtent - setup.LeftMargin);
    setup.TopMargin = ClampMargin(setup.TopMargin, setup.PageHeight - MinTextExtent);
    setup.BottomMargin =
        ClampMargin(setup.BottomMargin, setup.PageHeight - MinTextExtent - setup.TopMargin);
    int32_t distanceLimit = platform::MulDiv(setup.PageHeight, 40, 100);
    setup.HeaderDistance = ClampMargin(setup.HeaderDistance, distanceLimit);
    setup.FooterDistance = ClampMargin(setup.FooterDistance, distanceLimit);
}
