/*
 * Decides whether the toolbar band floats over its host and hides by itself, and whether it should
 * be hidden right now. ProgramBandHideFacts gathers pointer, focus and program state into a plain
 * struct, and BandShouldHide judges that struct alone. ApplyBandAutoHide acts on the answer, while
 * BandAutoHideOutOfStep only compares it with the band's present visibility, so a caller can tell
 * when to apply it again.
 */
#include "app/shell/toolbars/BandAutoHide.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>

namespace {

// "FS_GUI" bit 1: the toolbars stay in full screen.
constexpr uint32_t kFullScreenKeepsToolbars = 0x2;
// How near the frame edge (and around the band) the pointer holds the band.
constexpr int kEdgeMargin = 4;

bool AutoHidesNow()
{
    return BandAutoHides(GetToolbarDisplayMode(), GetCommandFacts().FullScreen(),
                         static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI),
                         GetCommandManager().CustomizingToolbars());
}

TBandHideFacts ProgramBandHideFacts(const TCommandBarBand &band, const QWidget &host)
{
    TBandHideFacts facts;
    facts.customizing = GetCommandManager().CustomizingToolbars();
    facts.startupPending = ProgramRunFlags().StartupPending;
    facts.applicationInactive = QGuiApplication::applicationState() != Qt::ApplicationActive;
    facts.windowDisabled = !host.window()->isEnabled();
    const QPoint at = host.mapFromGlobal(QCursor::pos());
    const QRect area = host.rect();
    switch (GetToolBandPosition()) {
    case bpTop:
        // Without the area test, a pointer above the host would pass as being at the edge, as its
        // y is negative.
        facts.pointerAtEdge = area.contains(at) && at.y() < kEdgeMargin;
        break;
    case bpLeft:
        facts.pointerAtEdge = area.contains(at) && at.x() < kEdgeMargin;
        break;
    default:
        facts.pointerAtEdge = area.contains(at) && at.x() >= area.width() - kEdgeMargin;
        break;
    }
    facts.bandVisible = band.isVisible();
    // A hidden widget keeps its geometry, so without the visibility test the band's old place
    // would still count as pointed at.
    facts.pointerOverBand =
        facts.bandVisible &&
        band.geometry().adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin).contains(at);
    // A button held over the band is work on the toolbars and no reason to hide; this needs
    // pointerOverBand set first.
    facts.mouseDragging = QGuiApplication::mouseButtons() != Qt::NoButton && !facts.pointerOverBand;
    facts.bandIdle = IsBandIdle(band);
    return facts;
}

} // namespace

// Mode 2 hides in any window state, mode 1 only in full screen and only while the option bit is
// clear; other modes never do. Customizing overrides them all.
bool BandAutoHides(uint8_t displayMode, bool fullScreen, uint32_t fullScreenGui, bool customizing)
{
    if (customizing)
        return false;
    return displayMode == 2 ||
           (displayMode == 1 && fullScreen && (fullScreenGui & kFullScreenKeepsToolbars) == 0);
}

// The order of the tests is the priority: an inactive program hides the band even with the pointer
// at the edge, but nothing hides it during customizing.
bool BandShouldHide(const TBandHideFacts &facts)
{
    if (facts.customizing)
        return false;
    if (facts.startupPending || facts.applicationInactive || facts.windowDisabled ||
        facts.mouseDragging)
        return true;
    if (facts.pointerAtEdge || facts.pointerOverBand)
        return false;
    // Away from the pointer a hidden band stays hidden, while a visible one waits until it is
    // idle, for example until an open menu closes.
    if (!facts.bandVisible)
        return true;
    return facts.bandIdle;
}

bool IsBandIdle(const TCommandBarBand &band)
{
    if (IsMenuOrDropDownOpen())
        return false;
    for (int type = 0; type < kBandBarCount; ++type)
        if (band.Bar(type).OverflowShown())
            return false;
    const QWidget *focus = QApplication::focusWidget();
    // Focus in a control inside the band keeps it in use.
    return focus == nullptr || !band.isAncestorOf(focus);
}

bool ApplyBandAutoHide(TCommandBarBand &band, QBoxLayout &layout, QWidget &host)
{
    if (!AutoHidesNow()) {
        // indexOf gives -1 for a widget outside the layout, so repeated calls insert the band only
        // once.
        if (layout.indexOf(&band) < 0)
            layout.insertWidget(0, &band);
        return false;
    }
    // Left in the layout, the band would have the geometry set below overwritten at the next
    // layout pass.
    if (layout.indexOf(&band) >= 0)
        layout.removeWidget(&band);
    const int thickness = band.Thickness();
    switch (GetToolBandPosition()) {
    case bpTop:
        band.setGeometry(0, 0, host.width(), thickness);
        break;
    case bpLeft:
        band.setGeometry(0, 0, thickness, host.height());
        break;
    default:
        band.setGeometry(host.width() - thickness, 0, thickness, host.height());
        break;
    }
    band.raise();
    // Comes after setGeometry because the facts test the pointer against the band's geometry,
    // which must be the new one.
    band.setVisible(!BandShouldHide(ProgramBandHideFacts(band, host)));
    return true;
}

bool BandAutoHideOutOfStep(const TCommandBarBand &band, const QWidget &host)
{
    return AutoHidesNow() && band.isVisible() == BandShouldHide(ProgramBandHideFacts(band, host));
}
