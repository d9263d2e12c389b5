#pragma once
// Start-up work the first painted window does not need: it runs from the message loop just
// after the window's first paint, so that the window shows without waiting for it.
#include <QObject>

#include <functional>

class QWidget;

class AfterFirstPaint : public QObject
{
public:
    // Owned by the window; the work runs once.
    AfterFirstPaint(QWidget &window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> work_;
};
