/*
 * Places and labels a dialog's button row. Captions and results are looked up by button index,
 * while ButtonRect takes the position in the row, which differs as soon as a button is left out.
 */
#include "foundation/TDlgButtonsMetrics.h"

#include "embedded/UITextIds.h"
#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"
#include "foundation/text/UITextCatalogue.h"

#include <array>

TDlgButtonsMetrics TDlgButtonsMetrics::Scaled() const
{
    return {ScaleByUIFont(buttonWidth), ScaleByUIFont(buttonHeight), ScaleByUIFont(rightMargin),
            ScaleByUIFont(bottomMargin), ScaleByUIFont(gap)};
}

// Counts back from the right edge. With the default sizes, width 400 and n = 2, button 0 starts at
// 400 - 8 - 2 * 74 - 6 = 238 and button 1 at 400 - 8 - 74 = 318.
TRect TDlgButtonsMetrics::ButtonRect(int32_t clientWidth, int32_t clientHeight, int32_t n,
                                     int32_t k) const
{
    int32_t left = clientWidth - rightMargin - (n - k) * buttonWidth - (n - k - 1) * gap;
    int32_t top = clientHeight - bottomMargin - buttonHeight;
    return {left, top, left + buttonWidth, top + buttonHeight};
}

AnsiString DlgButtonCaption(int32_t index)
{
    // The catalogue has no entry for "Apply"; a translated dialog description relabels it.
    if (index == dbApply)
        return "Apply";
    return GetUIText(index == dbOK ? kTextOK152 : kTextCancel153);
}

int32_t DlgButtonModalResult(int32_t index)
{
    static constexpr std::array<int32_t, DlgButtonCount> results = {mrOk, mrOk, mrCancel};
    // at() throws std::out_of_range for an index outside 0 to 2.
    return results.at(index);
}
