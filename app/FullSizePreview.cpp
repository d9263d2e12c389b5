/*
 * Puts a small button on a list item that is drawn cut short and opens a popup with the whole item
 * when the button is clicked. The idle step looks for a registered source under the pointer and
 * stores that source and its item in the button. OpenFullPreview passes both to the popup, which
 * calls the source back to paint. Button and popup are kept in QPointers, which become null when
 * the widget is deleted, so they are tested before use.
 */
#include "app/FullSizePreview.h"

#include "app/ProgramControlBoards.h"
#include "app/ToolbarImageStrip.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "forms/GuiPalette.h"
#include "foundation/TColorManager.h"
#include "foundation/UIFontScale.h"
#include "foundation/UITextCatalogue.h"
#include "sideboard/DrawListPreview.h"
#include "sideboard/ListParagraphs.h"
#include "sideboard/TListManager.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kButtonSize = 26; // at 96 DPI
constexpr TCommandId kFullPreviewImage = 1000000024;
constexpr int32_t kFullPreviewHintText = 1917; // "Full preview"

// The list holds plain pointers and owns nothing, so a source must stay alive until it is
// unregistered.
std::vector<TFullPreviewSource *> &Sources()
{
    static std::vector<TFullPreviewSource *> sources;
    return sources;
}

QColor FrameColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

// The preview window: the source paints the item at full size inside a frame.
class TFullListPreviewForm : public QWidget
{
public:
    TFullListPreviewForm(TFullPreviewSource &source, const TFullPreviewItem &item)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), source_(source), item_(item)
    {
        // Closing deletes the popup, which empties the pointer behind Preview() and lets the idle
        // step work again.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Full preview"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(),
                         QColorFromRef(ColorManager().CurrentPalette().Color(csPageBackground)));
        // The target is one pixel smaller on each side to leave room for the frame.
        // OpenFullPreview adds 2 to the size for this: a full size of 200 by 100 gives a window of
        // 202 by 102 and a target of 200 by 100.
        source_.PaintPreview(painter, item_, rect().adjusted(1, 1, -1, -1));
        painter.setPen(FrameColor());
        // A one-pixel pen draws the right and bottom lines just outside the given rectangle, so it
        // is shortened by one to keep them in the window.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void keyPressEvent(QKeyEvent *) override { close(); }
    void mousePressEvent(QMouseEvent *) override { close(); }

private:
    // Held by reference and called at each repaint, so the source must outlive the popup.
    TFullPreviewSource &source_;
    TFullPreviewItem item_;
};

// The button beside the item: the full-preview picture; it never takes the focus.
class TFullListPreviewButtonForm : public QWidget
{
public:
    TFullListPreviewButtonForm()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(QString::fromUtf8(GetUIText(kFullPreviewHintText)));
        setToolTip(windowTitle());
        const int side = ScaleByUIFont(kButtonSize);
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

    // Set by the idle step and cleared when the source is unregistered; OpenFullPreview does
    // nothing while it is null.
    TFullPreviewSource *Source = nullptr;
    TFullPreviewItem Item;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const QImage image = GetCommandImageBitmap(kFullPreviewImage);
        if (!image.isNull())
            painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2,
                              image);
        painter.setPen(FrameColor());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent *) override { OpenFullPreview(); }
};

QPointer<TFullListPreviewButtonForm> &Button()
{
    static QPointer<TFullListPreviewButtonForm> button;
    return button;
}

QPointer<TFullListPreviewForm> &Preview()
{
    static QPointer<TFullListPreviewForm> preview;
    return preview;
}

bool Inside(const QWidget *widget, const QWidget *control)
{
    // A widget is not its own ancestor, hence the separate comparison. Null on either side, as
    // when the pointer is over no widget of the program, gives false.
    return widget != nullptr && control != nullptr &&
           (widget == control || control->isAncestorOf(widget));
}

QRect WorkAreaAt(QPoint at)
{
    const QScreen *screen = QGuiApplication::screenAt(at);
    // A point can lie on no screen, so the primary screen stands in, and a fixed rectangle when
    // there is none at all.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The Lists page's lists whose preview does not show everything.
class ListsPageSource : public TFullPreviewSource
{
public:
    QWidget *Control() const override
    {
        TListManager *page = ListsPage();
        // The viewport rather than the list itself: it leaves out the scroll bars, and indexAt
        // expects its coordinates.
        return page != nullptr ? page->List().viewport() : nullptr;
    }

    std::optional<TFullPreviewItem> ItemAt(QPoint global) const override
    {
        TListManager *page = ListsPage();
        if (page == nullptr || !page->isVisible())
            return std::nullopt;
        QListWidget &list = page->List();
        const QPoint at = list.viewport()->mapFromGlobal(global);
        const int row = list.indexAt(at).row();
        const std::vector<TListPreviewLayout> &layouts = page->PreviewLayouts();
        // The row is -1 over empty space, and the layouts may hold fewer entries than the list has
        // rows.
        if (row < 0 || row >= int(layouts.size()) || !layouts[size_t(row)].Truncated)
            return std::nullopt;
        const QRect shown = list.visualRect(list.model()->index(row, 0));
        TFullPreviewItem item;
        item.Shown = QRect(list.viewport()->mapToGlobal(shown.topLeft()), shown.size());
        // The preview is never smaller than the item: one shown at 200 by 60 that needs 150 by 90
        // gets 200 by 90.
        item.Full = QSize(std::max(shown.width(), int(layouts[size_t(row)].FullWidth)),
                          std::max(shown.height(), int(layouts[size_t(row)].FullHeight)));
        const int side = ScaleByUIFont(kButtonSize);
        // The button lies over the item's top right corner. For an item from x 100 with width 200,
        // right() is 299, so a side of 26 puts the button at 273.
        item.Button = QPoint(item.Shown.right() - side, item.Shown.top());
        item.Value = row;
        return item;
    }

    void PaintPreview(QPainter &painter, const TFullPreviewItem &item,
                      const QRect &target) const override
    {
        TListManager *page = ListsPage();
        TDoc *doc = page != nullptr ? page->Document() : nullptr;
        // The item was recorded by an earlier idle step, so its row and handle are checked again
        // in case the lists have changed since.
        if (doc == nullptr || item.Value >= int(page->ShownLists().size()))
            return;
        const ObjectHandle handle = page->ShownLists()[size_t(item.Value)];
        if (doc->List(handle) == nullptr)
            return;
        std::unique_ptr<TAutoList> shown = ListWithUsedIndents(*doc, handle);
        TGenerateListPreviewOptions options;
        options.List = doc->List(handle);
        CollectPreviewStyleNames(*doc, *doc->List(handle), options.StyleNames);
        // The list is drawn into an image of its own from 0, 0 and then placed at the target's
        // corner.
        QImage image(target.size(), QImage::Format_RGB32);
        const uint32_t background = ColorManager().ActivePalette().Color(csPageBackground);
        image.fill(QColorFromRef(background));
        DrawListPreview({shown.get()}, kPreviewNoLevel, *doc, background, nullptr, options, 0,
                        kPreviewFitLevels, TRect{0, 0, image.width(), image.height()}, image);
        painter.drawImage(target.topLeft(), image);
    }
};

} // namespace

void RegisterFullPreviewSource(TFullPreviewSource &source)
{
    // Removing the source first keeps it from being listed twice and moves it to the end, where it
    // is asked first.
    UnregisterFullPreviewSource(source);
    Sources().push_back(&source);
}

void UnregisterFullPreviewSource(TFullPreviewSource &source)
{
    std::erase(Sources(), &source);
    if (Button() && Button()->Source == &source) {
        Button()->hide();
        Button()->Source = nullptr;
    }
}

QPoint FullPreviewPosition(const TFullPreviewItem &item, QSize size, const QRect &workArea)
{
    // For an item at 100, 50 of 200 by 40 this is 100, 90, the point just below its lower left
    // corner. A window of 302 by 82 then goes to 99, 49.
    const QPoint position(item.Shown.left(), item.Shown.bottom() + 1);
    int x = position.x() - 1;
    // At a left edge of 900 in a work area 1024 wide, 899 + 302 passes the edge, so x becomes 900
    // - 302 = 598 and the window ends just before the item.
    if (x + size.width() > workArea.right() + 1)
        x = position.x() - size.width();
    else
        x = std::max(x, workArea.left());
    int y = position.y() - item.Shown.height() - 1;
    // When the bottom would be passed, the window's lower edge is lined up with the item's.
    if (y + size.height() > workArea.bottom() + 1)
        y = position.y() - size.height();
    else
        y = std::max(y, workArea.top());
    return {x, y};
}

void FullPreviewIdleStep()
{
    // Nothing moves while a widget has grabbed the mouse or a preview is open.
    if (QWidget::mouseGrabber() != nullptr || Preview())
        return;
    const QPoint at = QCursor::pos();
    const QWidget *under = QApplication::widgetAt(at);
    for (auto it = Sources().rbegin(); it != Sources().rend(); ++it) {
        TFullPreviewSource &source = **it;
        // The button covers part of its item, so the pointer over it no longer finds the list.
        // Without this return the button would hide under the pointer and come back at the next
        // step.
        if (Button() && Inside(under, Button()))
            return;
        if (!Inside(under, source.Control()))
            continue;
        const std::optional<TFullPreviewItem> item = source.ItemAt(at);
        if (!item)
            continue;
        if (!Button())
            Button() = new TFullListPreviewButtonForm;
        TFullListPreviewButtonForm &button = *Button();
        button.Source = &source;
        button.Item = *item;
        // The step runs again and again, so the button is moved and shown only when its place
        // changed or it was hidden.
        if (button.pos() != item->Button || button.isHidden()) {
            button.move(item->Button);
            button.show();
        }
        return;
    }
    // Reached when no source has an item with a preview under the pointer.
    if (Button() && Button()->isVisible())
        Button()->hide();
}

QWidget *FullPreviewButton()
{
    return Button();
}

QWidget *FullPreviewWindow()
{
    return Preview();
}

void OpenFullPreview()
{
    if (!Button() || Button()->Source == nullptr)
        return;
    TFullListPreviewButtonForm &button = *Button();
    button.hide();
    CloseFullPreview();
    const TFullPreviewItem item = button.Item;
    auto *preview = new TFullListPreviewForm(*button.Source, item);
    const QSize size = item.Full + QSize(2, 2);
    preview->resize(size);
    preview->move(FullPreviewPosition(item, size, WorkAreaAt(item.Shown.center())));
    // Stored before the window is shown, so that the idle step already sees an open preview.
    Preview() = preview;
    preview->show();
}

void CloseFullPreview()
{
    if (Preview())
        Preview()->close();
}

TFullPreviewSource &ListsPagePreviewSource()
{
    // One shared source, handed out without being registered; that is left to the caller.
    static ListsPageSource source;
    return source;
}
