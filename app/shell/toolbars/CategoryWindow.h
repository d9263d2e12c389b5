#pragma once
// The single window under an open pop-up that names its toolbar, when toolbar names are on.
#include <QString>
#include <QWidget>

class TCommandBar;

namespace command_bar {

class CategoryWindow : public QWidget
{
public:
    CategoryWindow();

    void ShowUnder(const TCommandBar &bar, const QRect &popup);
    const TCommandBar *ShownFor() const { return isVisible() ? bar_ : nullptr; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString text_;
    const TCommandBar *bar_ = nullptr;
};

// The window, made on first use and deleted when the application quits.
CategoryWindow &Category();

} // namespace command_bar
