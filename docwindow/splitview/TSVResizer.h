#pragma once
// The bar between the panes of a split document window. Dragging it shows an inverted
// bar with the new share as a percentage; the release sets the ratio (steps of 0.5 %,
// 20-80 %). A double click closes the split.
#include <QWidget>

#include <cstdint>

class QLabel;
class TDocForm;

class TSVResizer : public QWidget
{
public:
    TSVResizer(TDocForm &form);

    bool Dragging() const { return dragging_; }
    bool FeedbackShown() const { return feedbackShown_; }
    int32_t FeedbackOffset() const { return feedbackOffset_; }
    // The ratio the bar moved by offset pixels would give.
    int32_t RatioForOffset(int32_t offset) const;
    // Draws or erases the feedback at an offset (drawing twice erases).
    void ToggleFeedback(int32_t offset);
    // The drag's steps, in the bar's client coordinates along the split axis.
    void StartDrag(int32_t at);
    void DragTo(int32_t at);
    void EndDrag();
    void CancelDrag();
    // The hint beside the feedback; nullptr before the first drag.
    const QLabel *Hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    int32_t Axis(const QPointF &point) const;
    bool SideBySide() const;

    TDocForm &form_;
    bool dragging_ = false;
    bool feedbackShown_ = false;
    int32_t feedbackOffset_ = 0;
    int32_t grab_ = 0;
    QLabel *hint_ = nullptr;
    QWidget *overlay_ = nullptr; // the inverted bar, a child of the window
};
