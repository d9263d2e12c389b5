#pragma once
// Page 0 of the Control Board: the outline of the active document's headings. A click
// goes to a heading, the box beside it collapses or expands its branch in the map, a
// vertical drag moves the chosen sections and a sideways drag changes their level. The
// rules live in DocMapModel; this window feeds it the mouse and paints it. Its refresher
// (RefreshHeadingsPage) hands it the document's heading items.
#include "sideboard/docmap/DocMapModel.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>

class QLabel;
class TDoc;
class TScrollBarEx;

class TDocMap : public QWidget
{
public:
    explicit TDocMap(QWidget *parent = nullptr);
    ~TDocMap() override;

    DocMapModel &Model() { return model_; }
    // The document whose items the map shows; nullptr once it is gone.
    TDoc *Document() const;
    // The refresher's hand-over: the document's list and the caret's item.
    void ShowItems(TDoc &doc, TDocMapItems &items, int32_t current);
    // Makes the item current (the caret's item); -1 for none.
    void SelectItem(int32_t current);
    // The item last asked to be current (before a collapsed heading took its place).
    int32_t RequestedItem() const { return requested_; }
    // The map forgets its list, so that the next refresh fills it again.
    void LetGoOfItems();

    // Timer 7 of a move drag with the pointer above or below the map.
    static constexpr int32_t kAutoScrollMs = 200;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    TDoc *FreshDocument();
    void LayOutScrollBars();
    void ClickAt(const QPoint &point, bool doubleClick, Qt::KeyboardModifiers modifiers);
    void GoToHeading(TDoc &doc, int32_t item);
    void Hover(TDoc &doc, const QPoint &point);
    void StartDrag(TDoc &doc, DocMapDrag drag);
    void DragTo(const QPoint &point);
    void FinishDrag(TDoc &doc);
    void CancelMode();
    void AutoScrollTick();
    void ShowLevelHint();
    void ShowWholeHeading(const QPoint &point, const QPoint &globalPoint);
    void PaintRow(QPainter &painter, int32_t row);

    DocMapModel model_;
    TScrollBarEx *hBar_;
    TScrollBarEx *vBar_;
    QLabel *levelHint_;
    QTimer autoScroll_;
    int32_t docSerial_ = 0;
    int32_t requested_ = -1;
    QPoint pressPoint_;
    QPoint lastPoint_;
    bool captured_ = false;
    bool ignoreRelease_ = false;
    bool paintingSuppressed_ = false;
};
