#pragma once
// The document bar: one button per open document, docked at an edge of the main window.
// A click activates a document, Ctrl- and Shift-clicks build the dispatcher's list of
// documents selected together, dragging a button reorders the documents or, released far
// away, closes one; the wheel and two arrow buttons scroll it; the inner edge resizes its
// rows; data dragged from outside and resting on a button activates that document after a
// second. The rules are DocBarLayout's; the documents are the dispatcher's.
#include "app/shell/docbar/DocBarLayout.h"
#include "platform/StringTypes.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QToolButton;
class TDoc;
class TDocBar;

// The view options the bar reads ("DocBar" bytes and "Flags" bits of section "View").
// The view option of a bar hidden while a single document is open.
constexpr int32_t kDocBarHiddenForSingleFlag = 0x100;

struct TDocBarOptions
{
    bool Shown = true;
    TDocBarPosition Position = dbpBottom;
    int32_t Rows = 1;
    bool Extensions = false;
    bool HideForSingle = true;
    bool Sorted = false;
    bool HorizontalAtSides = false;
    bool Centered = true;
    bool MaximumWidth = false;
};
TDocBarOptions ReadDocBarOptions();
// Stores the rows a drag of the inner edge chose.
void StoreDocBarRows(int32_t rows);

class TDocBarButton : public QWidget
{
public:
    TDocBarButton(TDocBar &bar, TDoc &doc);

    int32_t Serial() const { return serial_; }
    // The document, or nullptr once it is closed.
    TDoc *Doc() const;
    const QString &FullCaption() const { return caption_; }
    // What the painter shows: the caption shortened to the width.
    QString ShownCaption() const;
    const QString &IconName() const { return iconName_; }
    bool ReadOnlyMark() const { return readOnly_; }
    bool ModifiedMark() const { return modified_; }
    bool Down = false;     // the active document's button
    bool Selected = false; // among the documents selected together
    bool VerticalText = false;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class TDocBar;
    TDocBar &bar_;
    int32_t serial_;
    QString caption_;
    QString iconName_;
    QIcon icon_;
    bool readOnly_ = false;
    bool modified_ = false;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragging_ = false;
};

class TDocBar : public QWidget
{
public:
    explicit TDocBar(QWidget *parent = nullptr);
    ~TDocBar() override;

    // Rebuilds every button from the open-document list (sorted first when so set).
    void Refresh();
    // Places the buttons for the size, rows and scroll position; with scrollToActive the
    // active button is scrolled into view first.
    void LayoutButtons(bool scrollToActive);
    // The document's button becomes the pressed one (none for nullptr).
    void SelectDocument(TDoc *doc, bool scrollToActive);
    TDocBarButton *FindButtonOfDocument(const TDoc *doc) const;
    // Modified and read-only marks as the documents have them now.
    void RefreshMarks();
    // Takes a closed document's button off at once.
    void DocumentRemoved(const TDoc *doc);

    const std::vector<TDocBarButton *> &Buttons() const { return buttons_; }
    const TDocBarLayout &Layout() const { return layout_; }
    const TDocBarOptions &Options() const { return options_; }
    const TDocBarMetrics &Metrics() const { return metrics_; }
    void SetMetrics(const TDocBarMetrics &metrics) { metrics_ = metrics; }
    // The thickness the rows need across the bar (at the top and bottom its height).
    int32_t Thickness() const;
    // The insertion marker while a button is dragged: the slot, -1 while none shows.
    int32_t MarkerSlot() const { return markerSlot_; }
    // The document the drop target chose; timer 13 activates it when it fires.
    QTimer &ActivationTimer() { return activationTimer_; }
    int32_t HoveredSerial() const { return hoveredSerial_; }
    QToolButton &CloseButton() const { return *closeButton_; }
    // The icon name the desktop theme gives files of the extension (cached).
    QString IconNameOfExtension(const QString &extension);

    // The bar's pop-up menu at a screen point; the main window sets it.
    std::function<void(QPoint)> ContextMenu;
    // Runs after a change the interface must show (rows, order, selection).
    std::function<void()> Changed;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class TDocBarButton;
    bool Vertical() const;
    bool AtSide() const;
    void Clear();
    void ApplyLayout();
    void Scroll(int32_t direction);
    void NotifyChanged();
    // Button events (TDocBarButton forwards them).
    void ButtonPressed(TDocBarButton &button, QMouseEvent &event);
    void ButtonMoved(TDocBarButton &button, QMouseEvent &event);
    void ButtonReleased(TDocBarButton &button, QMouseEvent &event);
    void ButtonHovered(TDocBarButton *button);
    void ButtonLeft(TDocBarButton &button);
    void ButtonClicked(TDocBarButton &button, Qt::KeyboardModifiers modifiers);
    void EndDrag(TDocBarButton &button);
    void CloseFromButton();
    int32_t IndexOf(const TDocBarButton &button) const;
    TDocBarButton *ButtonAt(QPoint at) const;
    void TimerFired();

    TDocBarMetrics metrics_;
    TDocBarOptions options_;
    TDocBarLayout layout_;
    std::vector<TDocBarButton *> buttons_;
    std::map<QString, QString> iconNames_; // by lower-case extension
    int32_t firstVisible_ = 0;
    int32_t activeIndex_ = -1;
    int32_t markerSlot_ = -1;
    QWidget *marker_;
    QToolButton *closeButton_;
    QToolButton *back_;
    QToolButton *forward_;
    QToolButton *more_; // "More..." in the tool band
    TDocBarButton *hot_ = nullptr;
    bool resizing_ = false;
    QTimer activationTimer_;
    int32_t hoveredSerial_ = 0;
};

// The program's document bar while the main window has one.
TDocBar *MainDocBar();
void SetMainDocBar(TDocBar *bar);
