#pragma once
// The panel above the status bar's right part that carries the instances message: a
// hyper box in a grey one-pixel frame, as wide as its text on one line.
#include <QWidget>

#include <functional>

class THyperBox;

class TContextPanel : public QWidget
{
public:
    explicit TContextPanel(QWidget *parent);

    THyperBox &Box() const { return *box_; }
    // Lays the mark-up out on one line: the width it needs, frame included.
    int SetMessage(const QString &markup);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    THyperBox *box_;
};
