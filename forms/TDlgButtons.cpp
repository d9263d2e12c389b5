/*
 * Builds a dialog's button row from a set of flags and keeps it in place as the form changes size.
 * Rebuild replaces the buttons and Place positions them; a click goes through ButtonClicked to the
 * dialog's handler.
 */
#include "forms/TDlgButtons.h"

#include <QEvent>

TDlgButton::TDlgButton(int32_t index, QWidget *form)
    : QPushButton(QString::fromStdString(DlgButtonCaption(index)), form), index_(index)
{
    setDefault(index == dbOK);
}

TDlgButtons::TDlgButtons(QWidget *form) : QObject(form), form_(form)
{
    form->installEventFilter(this);
}

void TDlgButtons::ScaleAndRebuild()
{
    // Overwrites the stored metrics, so a second call would scale values that are already scaled.
    metrics_ = metrics_.Scaled();
    Rebuild();
}

void TDlgButtons::Rebuild()
{
    // Deleted later: a click handler may rebuild the row while its button still runs.
    for (TDlgButton *&button : buttons_) {
        if (button != nullptr) {
            button->hide();
            button->deleteLater();
        }
        button = nullptr;
    }
    for (int32_t index = 0; index < DlgButtonCount; ++index) {
        if ((set_ & DlgButtonBit(index)) == 0)
            continue;
        auto *button = new TDlgButton(index, form_);
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, button] { ButtonClicked(button); });
        button->show();
        buttons_[index] = button;
    }
    Place();
}

void TDlgButtons::ButtonClicked(TDlgButton *button)
{
    // Stored before the handler runs, so the handler and the form's close check can already read
    // it.
    lastClicked_ = button->Index();
    if (onClick_)
        onClick_(button, button->Index());
}

void TDlgButtons::Place()
{
    int32_t n = 0;
    for (const TDlgButton *button : buttons_)
        n += button != nullptr ? 1 : 0;
    int32_t k = 0;
    for (TDlgButton *button : buttons_) {
        if (button == nullptr)
            continue;
        // Absent buttons leave no gap: with only OK and Cancel in the set, n is 2 and they take
        // positions 0 and 1.
        TRect r = metrics_.ButtonRect(form_->width(), form_->height(), n, k++);
        button->setGeometry(r.left, r.top, r.Width(), r.Height());
    }
}

bool TDlgButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form_ && event->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, event);
}
