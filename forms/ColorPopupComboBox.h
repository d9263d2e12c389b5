#pragma once
// A combo box that shows a colour in its edit field and, instead of its own list, drops
// down a colour pop-up: below the box, or above it where the pop-up would pass the
// bottom of the screen. The box owns the pop-up.
#include <QComboBox>

class ColorPopupComboBox : public QComboBox
{
public:
    explicit ColorPopupComboBox(QWidget *parent = nullptr);
    ~ColorPopupComboBox() override;

    void showPopup() override;
    void hidePopup() override;

protected:
    // Set once by the derived box's constructor.
    void SetPopup(QWidget *popup) { popup_ = popup; }
    // Brings the pop-up up to date just before it shows.
    virtual void PreparePopup() = 0;
    virtual void PaintField(QPainter &painter, const QRect &field) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *popup_ = nullptr;
};
