/*
 * Scales a set of desktop sizes in place and keeps one program-wide set. Scaling touches just the
 * struct passed in, so a scaled set takes effect only once it is stored, and scaling the same
 * struct twice compounds the percentage.
 */
#include "foundation/SystemMetrics.h"

#include "foundation/InterfaceScale.h"

#include <initializer_list>

namespace {

constexpr int32_t kMenuFontCap = 120;
constexpr int32_t kMenuHeightCap = 125;
constexpr int32_t kDefaultCaretWidth = 2;

TSystemMetrics systemMetrics;

} // namespace

void ScaleSystemMetrics(TSystemMetrics &m)
{
    for (int32_t *value : {&m.verticalScrollBarWidth, &m.horizontalScrollBarHeight, &m.dragWidth,
                           &m.dragHeight, &m.menuCheckWidth, &m.menuCheckHeight})
        ScaleByUIPercent(*value);
    ScaleByUIPercent(m.menuFontHeight, kMenuFontCap);
    ScaleByUIPercent(m.captionFontHeight);
    ScaleByUIPercent(m.statusFontHeight);
    // Copied before the next line scales the message font; in the other order both fields would
    // hold the scaled height.
    m.unscaledMessageFontHeight = m.messageFontHeight;
    ScaleByUIPercent(m.messageFontHeight);
    ScaleByUIPercent(m.menuHeight, kMenuHeightCap);
    // The default goes in before scaling, so a width of 0 becomes 2 and is then scaled like any
    // other.
    if (m.caretWidth < 1)
        m.caretWidth = kDefaultCaretWidth;
    ScaleByUIPercent(m.caretWidth);
}

const TSystemMetrics &SystemMetrics()
{
    return systemMetrics;
}

void SetSystemMetrics(const TSystemMetrics &metrics)
{
    systemMetrics = metrics;
}
