/*
 * Picks a colour for each edge from the bar's place and type; an edge may also stay None.
 */
#include "app/shell/toolbars/CustomizeBorders.h"

namespace {

constexpr int kHelpToolbar = 30;

TBorderColor RedIf(bool red)
{
    return red ? TBorderColor::Red : TBorderColor::Blue;
}

} // namespace

TCustomizeBorders CustomizeBorders(const TCustomizedBar &bar)
{
    const bool verticalInner = bar.VerticalBand && bar.InnerBar;
    const bool helpInTopBand = bar.Type == kHelpToolbar && !bar.VerticalBand;
    TCustomizeBorders borders;
    borders.Left = RedIf(bar.ResizeEdgeLeft && !verticalInner);
    borders.Right = RedIf(!bar.ResizeEdgeLeft && !helpInTopBand && !verticalInner);
    borders.Top = TBorderColor::Blue;
    // An ordinary bar in a top band keeps None here; a vertical band's own bar gets red, its
    // pop-up blue.
    if (bar.VerticalBand || bar.InnerBar || bar.Type == kHelpToolbar)
        borders.Bottom = RedIf(bar.VerticalBand && !bar.InnerBar);
    return borders;
}
