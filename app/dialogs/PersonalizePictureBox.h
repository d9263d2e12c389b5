#pragma once
// The quick personalization wizard's picture box at the left: the wizard's picture scaled to
// a square of the box's width, the rest of the box in the picture's bottom-left colour, a
// line on the right edge, and the step with a progress bar near the bottom.
#include <QWidget>

#include <cstdint>

class QImage;

// Draws the box of that size into image from its top-left corner: step (from 1) of count.
void PaintPersonalizePicture(QImage &image, const QSize &size, int32_t step, int32_t count,
                             const QFont &font);

class TPersonalizePictureBox : public QWidget
{
public:
    explicit TPersonalizePictureBox(QWidget *parent = nullptr);

    void SetStep(int32_t step, int32_t count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int32_t step_ = 1;
    int32_t count_ = 1;
};
