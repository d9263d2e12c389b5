#include "app/shell/FloatingFormPlacement.h"

#include <QWidget>

namespace {

// The top-left corner of a window of formSize placed over mainFrame, raised by raise
// status-bar heights.
QPoint BottomPlacement(const QRect &mainFrame, QSize formSize, int32_t statusBarHeight,
                       int32_t raise)
{
    const int32_t left = mainFrame.left() + (mainFrame.width() - formSize.width()) / 2;
    const int32_t bottom = mainFrame.bottom() + 1 - raise * statusBarHeight;
    return {left, bottom - formSize.height()};
}

} // namespace

void MainWindowBottomPlacer::PlaceAtBottom(QWidget &form, int32_t n)
{
    // A form not yet shown nor sized by its maker opens at the size its layout asks for.
    const QSize size =
        form.testAttribute(Qt::WA_Resized) ? form.frameGeometry().size() : form.sizeHint();
    form.move(BottomPlacement(mainWindow_.frameGeometry(), size, statusBar_.height(), n));
}
