#pragma once
// A numeric edit with a pair of up and down arrow buttons just right of it; the arrows,
// the arrow keys and Page Up/Page Down step the value.
#include "forms/TValEdit.h"

#include <QPointer>

class QToolButton;

class TUpDownEdit : public TValEdit
{
public:
    static constexpr int32_t kDefaultIncrement = 10;

    explicit TUpDownEdit(QWidget *parent = nullptr);
    ~TUpDownEdit() override;

    int32_t Increment() const { return increment_; }
    void SetIncrement(int32_t increment) { increment_ = increment; }
    // Puts the buttons 1 pixel right of the edit, as tall as it, in its parent.
    void PlaceUpDown();
    // Onto the next multiple of the step, within the range; a leading "+" is kept.
    void Step(int32_t step);
    std::function<void()> OnStep;

    QWidget *UpDown() const { return upDown_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int32_t WholeUnit() const;

    int32_t increment_ = kDefaultIncrement;
    QPointer<QWidget> upDown_;
};
