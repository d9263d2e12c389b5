/*
 * Shows a small button while the pointer is over a preview that the source reports, and opens the
 * complete preview when it is clicked. The watcher's event filter passes mouse moves to Hover,
 * which asks the source's HitTest and stores the place it fills in. The button's click runs Open,
 * which works from that stored place, so a successful Hover has to come first; the button is shown
 * nowhere else. The pop-up gets its own copies of the source and the place, and calls the source's
 * Paint whenever it repaints.
 */
#include "sideboard/lists/FullListPreview.h"

#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace {

// The pop-up: the complete preview inside a one-pixel frame.
class TFullListPreviewForm : public QWidget
{
public:
    TFullListPreviewForm(TFullPreviewSource source, TFullPreviewPlace place)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), source_(std::move(source)),
          place_(place)
    {
        // The form has no parent and Open keeps no pointer to it, so closing it must also delete
        // it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Two pixels less each way leave room for the frame; Open adds the same two to FullSize,
        // so the two places must change together.
        QImage image(size() - QSize(2, 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        source_.Paint(image, place_);
        QPainter painter(this);
        painter.drawImage(1, 1, image);
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
        // hence the -1.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void keyPressEvent(QKeyEvent *) override { close(); }
    void mousePressEvent(QMouseEvent *) override { close(); }

private:
    TFullPreviewSource source_;
    TFullPreviewPlace place_;
};

class FullPreviewWatcher : public QObject
{
public:
    FullPreviewWatcher(QWidget &watched, TFullPreviewSource source)
        : QObject(&watched), watched_(watched), source_(std::move(source)),
          button_(new QToolButton(&watched))
    {
        button_->setText(QStringLiteral("\u2922"));
        button_->setToolTip(QString::fromUtf8(GetUIText(kTextFullPreview)));
        button_->setFixedSize(kFullPreviewButtonSide, kFullPreviewButtonSide);
        button_->hide();
        QObject::connect(button_, &QToolButton::clicked, this, [this] { Open(); });
        // Without tracking, Qt sends moves only while a mouse button is held down.
        watched.setMouseTracking(true);
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != &watched_)
            return false;
        if (event->type() == QEvent::MouseMove)
            Hover(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave && !button_->underMouse())
            button_->hide();
        // False lets the watched widget go on handling its own mouse events.
        return false;
    }

private:
    void Hover(QPoint point)
    {
        TFullPreviewPlace place;
        if (!source_.HitTest || !source_.HitTest(point, place)) {
            button_->hide();
            return;
        }
        place_ = place;
        button_->move(FullPreviewButtonPlace(place.Item, kFullPreviewButtonOffset, 0));
        button_->raise();
        button_->show();
    }
    void Open()
    {
        button_->hide();
        const QPoint anchor = watched_.mapToGlobal(place_.Anchor);
        QScreen *screen = watched_.screen() ? watched_.screen() : QGuiApplication::primaryScreen();
        // With no screen the area starts at the anchor, and the clamping in FullPreviewPopupRect
        // then keeps the pop-up there.
        const QRect area = screen ? screen->availableGeometry() : QRect(anchor, place_.FullSize);
        auto *form = new TFullListPreviewForm(source_, place_);
        form->setGeometry(FullPreviewPopupRect(anchor, place_.FullSize + QSize(2, 2), area));
        form->show();
    }

    QWidget &watched_;
    TFullPreviewSource source_;
    QToolButton *button_;
    TFullPreviewPlace place_;
};

} // namespace

QPoint FullPreviewButtonPlace(const QRect &item, int32_t offset, int32_t scrollBarWidth)
{
    // QRect::right() is the last pixel inside, so 1 is added. An item of 200 x 100 at 0,0 with
    // offset 28 gives 172,72.
    return {item.right() + 1 - offset - scrollBarWidth, item.bottom() + 1 - offset};
}

QRect FullPreviewPopupRect(QPoint anchor, QSize size, const QRect &workArea)
{
    int32_t left = anchor.x();
    int32_t top = anchor.y();
    // With a work area 1920 wide, an anchor at 1800 and a width of 300, 2100 passes the edge and
    // left becomes 1500.
    if (left + size.width() > workArea.right() + 1)
        left -= size.width();
    left = std::max(left, workArea.left());
    if (top + size.height() > workArea.bottom() + 1)
        top -= size.height();
    top = std::max(top, workArea.top());
    return {QPoint(left, top), size};
}

void AddFullPreviewSource(QWidget &watched, TFullPreviewSource source)
{
    new FullPreviewWatcher(watched, std::move(source));
}
