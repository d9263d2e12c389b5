#pragma once
// The full-size preview of list items drawn cut short: the idle step shows a small button
// beside an item with a preview under the pointer; the button opens a borderless window
// with the item at full size, which a click, a key or the loss of the focus closes.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>

class QPainter;
class QWidget;

// An item that has a full-size preview, on the screen.
struct TFullPreviewItem
{
    QRect Shown;       // the item as the list shows it
    QSize Full;        // the size its complete preview needs
    QPoint Button;     // where the button goes
    int32_t Value = 0; // the source's own value (its item's index)
};

class TFullPreviewSource
{
public:
    virtual ~TFullPreviewSource() = default;
    // The control whose items have previews; nullptr while it does not exist.
    virtual QWidget *Control() const = 0;
    // The item under the point (screen coordinates) when it has a preview.
    virtual std::optional<TFullPreviewItem> ItemAt(QPoint global) const = 0;
    virtual void PaintPreview(QPainter &painter, const TFullPreviewItem &item,
                              const QRect &target) const = 0;
};

// Sources are asked last registered first.
void RegisterFullPreviewSource(TFullPreviewSource &source);
void UnregisterFullPreviewSource(TFullPreviewSource &source);

// The idle step: the button beside the item under the pointer, or hidden.
void FullPreviewIdleStep();
// Where the preview window of that size goes for the item: over it, one pixel out; to the
// left of the item's right end or above its bottom where it would leave the work area.
QPoint FullPreviewPosition(const TFullPreviewItem &item, QSize size, const QRect &workArea);

// The windows, while they exist (for the program's own checks and tests).
QWidget *FullPreviewButton();
QWidget *FullPreviewWindow();
// What a click on the button does.
void OpenFullPreview();
void CloseFullPreview();

// The Lists page of the Control Board as a source: its lists drawn cut short.
TFullPreviewSource &ListsPagePreviewSource();
