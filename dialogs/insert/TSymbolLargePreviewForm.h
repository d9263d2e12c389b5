#pragma once
// The enlarged selected character shown over its cell while the button is held: a
// frameless window that never takes the focus and hands mouse events to the map below.
#include <QFont>
#include <QWidget>

class TCharMap;

class TSymbolLargePreviewForm : public QWidget
{
public:
    TSymbolLargePreviewForm();

    // Over the cell (global rectangle), a third of a cell up and left of it.
    void ShowOver(TCharMap *map, const QRect &cell, const QString &text, const QFont &font);
    void HideFrom(const TCharMap *map);

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *event) override;

private:
    TCharMap *map_ = nullptr;
    QString text_;
    QFont font_;
};
