#include "app/shell/DocumentWindowActivation.h"

#include "document/TDoc.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void ActivateDocumentSubWindow(QMdiArea &area, QMdiSubWindow &window, TDoc &doc,
                               const std::function<void(int32_t)> &fireEvent)
{
    // Restoring may make the window active itself: which one was is known before.
    QMdiSubWindow *previous = area.activeSubWindow();
    if (window.isMinimized())
        window.showNormal();
    if (previous != nullptr && previous != &window) {
        fireEvent(evDocumentWindowActivation);
        if (previous->isMaximized() && !window.isMaximized()) {
            // The document does not follow the window's passing sizes while it grows.
            StateFlagScope notShown(doc, {}, {sfShown});
            window.showMaximized();
        }
    }
    area.setActiveSubWindow(&window);
    window.raise();
}
