#pragma once
// What the command bar's controls and windows read of the program around them: the button
// whose drop-down menu is open, whether the program is active or its toolbars are being
// customised, and where a widget stands on the screen.
#include <QPointer>
#include <QRect>

class QWidget;
class TCommandBarButton;

namespace command_bar {

QPointer<TCommandBarButton> &MenuOwner();
// One of the program's windows has the activation (the state the platform reports may
// come later than the window's own activation).
bool ApplicationActive();
bool Customizing();
QRect ScreenRect(const QWidget &w);

} // namespace command_bar
