/*
 * Wraps the opening and closing of a QComboBox list, so that the sound event and the owner's
 * callbacks follow from the popup overrides, whether a key or a click led there.
 */
#include "forms/TAdvComboBox.h"

#include "foundation/ProgramEvents.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TAdvComboBox::TAdvComboBox(QWidget *parent) : QComboBox(parent) {}

void TAdvComboBox::showPopup()
{
    FireProgramEvent(evDropToolbarList);
    QComboBox::showPopup();
    if (OnDropDown)
        OnDropDown();
}

void TAdvComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (OnCloseUp)
        OnCloseUp();
}

bool TAdvComboBox::IsDroppedDown() const
{
    return view()->isVisible();
}

void TAdvComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // Alt and the keypad flag are disregarded, so Alt+Down opens the list too; Ctrl or Shift
    // leaves the key to QComboBox.
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier);
    if (arrow && others == Qt::NoModifier && !IsDroppedDown()) {
        showPopup();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
