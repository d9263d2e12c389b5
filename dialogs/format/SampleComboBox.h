#pragma once
// A drop-down list whose rows are samples drawn by a function (underline kinds, border
// widths); the closed box shows the chosen row's sample.
#include <QComboBox>

#include <functional>

class SampleComboBox : public QComboBox
{
public:
    // Paints row into rect with ink in the font.
    using PaintRow = std::function<void(QPainter &painter, const QRect &rect, int row,
                                        const QColor &ink, const QFont &font)>;

    SampleComboBox(PaintRow paint, QSize rowSize, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintRow paint_;
};
