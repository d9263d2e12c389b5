#pragma once
// The base of the pop-ups: a top-level window the desktop draws with a drop shadow.
#include <QWidget>

class TShadowedForm : public QWidget
{
public:
    explicit TShadowedForm(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Tool);
};
