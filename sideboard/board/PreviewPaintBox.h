#pragma once
// A box of fixed size that paints a preview through a function into a white image first,
// so the painter draws on a clean canvas of the box's size.
#include <QWidget>

#include <cstdint>
#include <functional>

class QImage;

class TPreviewPaintBox : public QWidget
{
public:
    TPreviewPaintBox(int32_t width, int32_t height, std::function<void(QImage &)> paint,
                     bool framed = false);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::function<void(QImage &)> paint_;
    bool framed_;
};
