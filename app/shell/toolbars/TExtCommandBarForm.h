#pragma once
// The overflow pop-up of a bar: a borderless window that never takes the activation,
// holding the inner bar with the entries that did not fit.
#include <QWidget>

class TCommandBar;

class TExtCommandBarForm : public QWidget
{
public:
    explicit TExtCommandBarForm(TCommandBar &owner);
    TCommandBar &Inner() const { return *inner_; }

protected:
    bool event(QEvent *event) override;

private:
    TCommandBar &owner_;
    TCommandBar *inner_;
};
