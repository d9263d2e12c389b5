#pragma once
// The notifications pop-up: the shown notifications as one hypertext in a hyper box,
// 280 pixels wide (scaled by the interface font), at most two thirds of the screen high,
// right-aligned just above the status bar's notification panel. It closes when it loses
// the activation; a clicked link closes it and the idle step performs the rest.
// TNotificationWindows opens, rebuilds and reopens it for the program.
#include "forms/TPopupStayOnTopForm.h"

#include <QPointer>
#include <QRect>

#include <functional>

class THyperBox;
class TNotificationCenter;

class TNotificationForm : public TPopupStayOnTopForm
{
public:
    // anchor: the notification panel in global coordinates.
    TNotificationForm(TNotificationCenter &center, QRect anchor, QWidget *owner = nullptr);
    ~TNotificationForm() override;

    THyperBox *Box;
    // Fills the box again from the center and fits the window to it.
    void Rebuild();
    // A link was clicked: the window closes, and opens again when the center says so.
    std::function<void(bool reopen)> OnLinkDone;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TNotificationCenter &center_;
    QRect anchor_;
    bool reopening_ = false;
};

class TNotificationWindows
{
public:
    TNotificationWindows(TNotificationCenter &center, std::function<QRect()> anchor,
                         std::function<QWidget *()> owner);
    ~TNotificationWindows();

    // ShowNotificationsWindow: nothing when no notification is shown.
    void Show();
    void Rebuild();
    bool IsOpen() const { return !form_.isNull(); }
    TNotificationForm *Form() const { return form_.data(); }
    // The idle step: performs the action of a clicked link and reopens when asked.
    void Idle();

private:
    TNotificationCenter &center_;
    std::function<QRect()> anchor_;
    std::function<QWidget *()> owner_;
    QPointer<TNotificationForm> form_;
    bool reopen_ = false;
};
