#pragma once
// The item preview beside a combo box's open list: a small window of the hint kind that
// shows the highlighted item as the owner paints it, once per change of that item. It
// takes over the combo's drop-down and close-up events and, as its child, lives as long as
// the combo.
#include <QWidget>

#include <cstdint>
#include <functional>

class TAdvComboBox;

class TComboBoxHint : public QWidget
{
public:
    // Paints the preview of hint.ShownIndex.
    using PaintEvent = std::function<void(TComboBoxHint &hint, QPainter &painter)>;

    TComboBoxHint(TAdvComboBox *combo, int32_t width, int32_t height, PaintEvent onPaint);

    // Where the preview stands: right of the dropped list, or left of a combo that lies in
    // the right half of the screen when it would pass the screen's right edge; level with
    // the top of the list.
    static QPoint PreviewPosition(const QRect &comboOnScreen, int32_t listWidth, QSize preview,
                                  const QRect &screen);

    void ShowPreview();
    void HidePreview();

    TAdvComboBox *const Combo;
    int32_t PreviewWidth;
    int32_t PreviewHeight;
    PaintEvent OnPaint;
    int32_t ShownIndex = -1; // the item last painted

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Track(int index);
};
