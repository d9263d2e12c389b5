#pragma once
// A grid of characters, 16 to a row: the selection moves by mouse and keys, the selected
// character is shown enlarged while the button is held, and the owner hears of every
// change. While the button is held above or below the grid an idle step scrolls it a
// row at a time. While the button is down the pointer is grabbed, hidden and kept on the
// map (2 pixels above and below it count, to scroll).
#include "dialogs/insert/CharMapGrid.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QScrollBar;
class TSymbolLargePreviewForm;

class TCharMap : public QWidget
{
public:
    TCharMap(int32_t visibleRows, TSymbolLargePreviewForm *preview, QWidget *parent = nullptr);

    CharMapGrid &Grid() { return grid_; }
    const CharMapGrid &Grid() const { return grid_; }
    // The main map: the font's codes, or the restricted ones when given.
    void SetFontName(const WideString &font, std::vector<uint32_t> codes);
    // The favourites map: each cell in its own font.
    void SetCells(std::vector<uint32_t> codes, std::vector<WideString> fonts);
    const WideString &FontName() const { return fontName_; }
    bool Select(uint32_t code, const WideString &font = {});
    // Whether the owner counts this map's selection as the current one.
    void SetCurrent(bool current);
    int CellSize() const { return cellSize_; }
    // One step of the idle scroll; true while it moved.
    bool IdleScrollStep();

    std::function<void()> selectionChanged;
    std::function<void()> becameCurrent;
    std::function<void()> doubleClicked;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Resized();
    void Changed(bool selectionChanged);
    void SelectAt(QPoint pos);
    QPoint ConfinePointer(QPoint global);
    QRect CellRect(int32_t index) const;
    QString CellText(int32_t index) const;
    QFont CellFont(int32_t index, int halfPoints) const;
    void ShowPreview(bool show);
    void EndHold();

    CharMapGrid grid_;
    TSymbolLargePreviewForm *preview_;
    QScrollBar *scrollBar_;
    QTimer idleScroll_;
    WideString fontName_;
    int cellSize_;
    int32_t rowsOff_ = 0;
    bool held_ = false;
    bool current_ = false;
};
