#pragma once
// The pane of a split document window that is not live: it shows its part of the
// window's snapshot. A click (either button), the wheel or a drag entering it makes it
// the live pane; the wheel then scrolls it as the document window would.
#include <QWidget>

class TDocForm;

class TSVInactivePane : public QWidget
{
public:
    TSVInactivePane(TDocForm &form);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void MakeLive();

    TDocForm &form_;
    bool renderQueued_ = false;
};
