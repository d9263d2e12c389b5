#pragma once
// What the views of the format dialogs share: check states to and from Qt, captions with
// their buddy, and the "&Clear" pop-up menu of a value control in unset mode.
#include "dialogs/format/CheckState.h"

#include <QString>
#include <Qt>

#include <functional>
#include <initializer_list>

class QComboBox;
class QLabel;
class QLayout;
class TStdDlgForm;
class QWidget;

Qt::CheckState QtCheckState(TCheckState state);
TCheckState ModelCheckState(Qt::CheckState state);
QString UiText(const char *utf8);
QLabel *BuddyCaption(const char *text, QWidget *buddy);
// A drop-down list of fixed rows, named for its form.
QComboBox *ChoiceBox(const char *name, std::initializer_list<const char *> rows);
// The form's layout keeps clear of the standard button row at the bottom.
void LeaveRoomForButtons(QLayout &layout, TStdDlgForm &form);
// The control's pop-up menu gets "&Clear", which runs clear.
void OfferClearMenu(QWidget *control, std::function<void()> clear);
