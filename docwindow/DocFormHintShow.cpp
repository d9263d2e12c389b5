// The window answers the tool-tip request from a hit test at the mouse and asks again a
// moment later, so that the hint follows the mouse (DocFormHint.cpp chooses the text).
#include "document/EditOptions.h"
#include "document/selection/SelectionServices.h"
#include "docwindow/DocFormHint.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "foundation/ProgramFlags.h"

#include <QCursor>
#include <QTimer>
#include <QToolTip>

void TDocForm::CMHintShow(TPoint client)
{
    if (!IsLive())
        return;
    const QWidget *grabber = mouseGrabber();
    HintFacts facts;
    facts.quiet = IsProgramBusy() || (StateFlags & (dfsCaretBlockingModes | dfsDragSelect)) ||
                  GetSelectionServices().MouseMode() != 0 || (grabber && grabber != this);
    facts.ctrlFollowsLinks = (GetEditOptions().EditFlags() & kEditFlagCtrlClickFollowsLinks) != 0;
    THitTestInfo info;
    HitTest(client.x, client.y, 0, info);
    const std::optional<HintAnswer> answer = HintFor(*doc_, info, facts);
    if (!answer)
        return;
    if (!answer->Show || answer->Text.empty()) {
        QToolTip::hideText();
        return;
    }
    QString text = QString::fromStdU16String(answer->Text);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QToolTip::showText(mapToGlobal(QPoint(client.x, client.y)), text, this);
    if (answer->ReshowDelay > 0)
        QTimer::singleShot(answer->ReshowDelay, this, [this] {
            if (!underMouse() || !QToolTip::isVisible())
                return;
            const QPoint at = mapFromGlobal(QCursor::pos());
            CMHintShow({at.x(), at.y()});
        });
}
