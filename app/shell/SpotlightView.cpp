/*
 * Turns the two Spotlight commands into a change of one document's view. ExecuteSpotlightCommand
 * may show the settings first, and a refusal there cancels the command; SwitchSpotlight then sets
 * the flag, rearranges the pages when centring is on, repaints and renews the caret.
 */
#include "app/shell/SpotlightView.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/TCommandManager.h"
#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/view/CaretAndView.h"
#include "docwindow/TDocForm.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TSpotlightForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

int32_t ScreenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

} // namespace

bool SpotlightCommandCarried(TCommandId id)
{
    return id == kCmdSpotlight || id == kCmdCloseSpotlight;
}

void SwitchSpotlight(TDoc &doc, bool on, int32_t screenHeight)
{
    if (doc.Spotlight() == on)
        return;
    doc.SetSpotlight(on);
    if ((GetOptionsHolder().View.Spotlight & kSpotlightCentered) != 0) {
        // Read before the pages are rearranged, so that leaving the spotlight starts from the
        // position the reader had.
        const TPoint scroll = doc.ScrollPos();
        GetLayoutRebuild().ArrangePages(doc);
        if (on) {
            doc.RequestSpotlightRecentre();
        } else {
            StateFlagScope quiet(doc, {sfNoScreenUpdate});
            // Moves up half a screen but not above the top: with a height of 1080, 3000 becomes
            // 2460 and 300 becomes 0.
            doc.SetScrollPos({scroll.x, std::max(0, scroll.y - screenHeight / 2)});
        }
    }
    GetCaretAndView().Repaint(doc);
    // The caret may be hidden in the spotlight view.
    if (TDocForm *form = DocumentFormOf(doc))
        form->RecreateCaret();
}

void ExecuteSpotlightCommand(TCommandId id, TDoc &doc)
{
    TViewOptions &view = GetOptionsHolder().View;
    if (id == kCmdSpotlight && (view.Spotlight & kSpotlightFirstUse) != 0 &&
        !ShowSpotlightSettingsDialog(view.Spotlight, view.SpotlightH))
        return;
    // Close passes false, so SwitchSpotlight returns at once when the spotlight is already off.
    SwitchSpotlight(doc, id == kCmdSpotlight ? !doc.Spotlight() : false, ScreenHeight());
}

int SpotlightCommandState(TCommandId id)
{
    const TDoc *doc = GetCommandTargetDoc();
    return id == kCmdSpotlight && doc != nullptr && doc->Spotlight() ? 1 : 0;
}
