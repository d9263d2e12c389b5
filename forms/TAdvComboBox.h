#pragma once
// A combo box that behaves as a toolbar and dialog control should: Up and Down open a
// closed list instead of changing the value, a selection made in the open list applies
// only when the list closes with a choice (Esc keeps the value and the edit text), and
// opening the list plays the program event of a dropped toolbar list. The owner hears of
// the list opening and closing through OnDropDown and OnCloseUp.
#include <QComboBox>

#include <cstdint>
#include <functional>

// "Drop of a toolbar list box"
constexpr int32_t evDropToolbarList = 410;

class TAdvComboBox : public QComboBox
{
public:
    explicit TAdvComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    bool IsDroppedDown() const;

    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
