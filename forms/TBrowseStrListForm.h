#pragma once
// The browse list: a small frameless pop-up from which the user picks one string with
// the mouse or the keyboard, typing the first letters to jump. A long list scrolls with
// six navigation buttons. The rules are TBrowseListModel's; this window paints them,
// draws its own one-pixel caret and repeats a held button every 150 ms.
#include "forms/BrowseListModel.h"
#include "forms/TPopupStayOnTopForm.h"

#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

class TBrowseStrListForm : public TPopupStayOnTopForm
{
public:
    using ChooseEvent = std::function<void(int32_t index)>;
    static constexpr int32_t kRepeatIntervalMs = 150;

    TBrowseStrListForm(std::vector<WideString> items, ChooseEvent onChoose, TPoint at,
                       QWidget *owner);
    ~TBrowseStrListForm() override;

    const TBrowseListModel &Model() const { return *model_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Apply(TBrowseListModel::Outcome outcome);
    void PaintButtons(QPainter &painter);
    void RepeatStep();

    std::unique_ptr<TBrowseListModel> model_;
    ChooseEvent onChoose_;
    QImage glyphs_; // the buttons' pictures: enabled row above, disabled row below
    QTimer repeat_;
};

// Opens the browse list at a screen point (x = INT32_MIN: centred on the owner) unless
// the list is empty; nullptr then. The list frees itself when it closes.
TBrowseStrListForm *ShowBrowseList(std::vector<WideString> items, TPoint at,
                                   TBrowseStrListForm::ChooseEvent onChoose, QWidget *owner);
// Whether a browse list is open.
bool BrowseListOpen();
