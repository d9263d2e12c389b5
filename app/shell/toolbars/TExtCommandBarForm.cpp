#include "app/shell/toolbars/TExtCommandBarForm.h"

#include "app/shell/toolbars/TCommandBar.h"

#include <QEvent>

TExtCommandBarForm::TExtCommandBarForm(TCommandBar &owner)
    : QWidget(owner.window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), inner_(new TCommandBar(owner.Tag, this))
{
    setObjectName(QStringLiteral("ExtCommandBar%1").arg(owner.Tag));
    // Named, so that it is not taken for the main window by its class name.
    setWindowTitle(QStringLiteral("More commands"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    inner_->InOverflow = true;
    inner_->ParentBar = &owner;
    inner_->Customizable = owner.Customizable;
    inner_->ClickHandler = owner.ClickHandler;
    inner_->VerticalBand = owner.VerticalBand;
    inner_->move(0, 0);
}

bool TExtCommandBarForm::event(QEvent *event)
{
    // Activated by the system after all: the keyboard goes back to the owner's window.
    if (event->type() == QEvent::WindowActivate) {
        if (QWidget *main = owner_.window(); main != nullptr && main != this)
            main->activateWindow();
        return true;
    }
    return QWidget::event(event);
}
