/*
 * Shows a scrolling grid of characters and turns mouse, keys and scroll bar into moves of the
 * selection. The grid object holds the codes, the selection and the top row; the widget maps
 * points to cells and paints them. Selection changes end in Changed(), which brings scroll bar,
 * preview and picture into step and then tells the owner. A left press starts a hold that lasts
 * until EndHold(), and held_ and rowsOff_ carry its state between the mouse events and the idle
 * timer.
 */
#include "dialogs/insert/TCharMap.h"

#include "dialogs/insert/TSymbolLargePreviewForm.h"
#include "platform/LengthUnits.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// Cell size at 96 dots per inch; the grid and preview fonts in half-points.
constexpr int kBaseCellSize = 26;
constexpr int kBaseDpi = 96;
constexpr int kGridHalfPoints = 32;
constexpr int kPreviewHalfPoints = 54;
// The control is 3 pixels wider than its cells and scroll bar, 1 pixel higher than its rows.
constexpr int kExtraWidth = 3;
constexpr int kExtraHeight = 1;
// Pixels above and below the map the held pointer may reach, to scroll it.
constexpr int kHoldMargin = 2;

} // namespace

TCharMap::TCharMap(int32_t visibleRows, TSymbolLargePreviewForm *preview, QWidget *parent)
    : QWidget(parent), grid_(visibleRows), preview_(preview), scrollBar_(new QScrollBar(this))
{
    // Whole pixels, rounded down: at 120 dots per inch 26 * 120 / 96 gives 32.
    cellSize_ = kBaseCellSize * logicalDpiY() / kBaseDpi;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // An interval of 0 fires each time the event loop has handled its waiting events, so the
    // scroll runs as fast as the window can keep up.
    idleScroll_.setInterval(0);
    connect(&idleScroll_, &QTimer::timeout, this, [this] { IdleScrollStep(); });
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        grid_.SetTopRow(value);
        // The grid may settle on another row than the one asked for; the bar is then moved to it.
        // That raises valueChanged again, and the exchange ends once both agree.
        if (scrollBar_->value() != grid_.TopRow())
            scrollBar_->setValue(grid_.TopRow());
        ShowPreview(false);
        update();
    });
    Resized();
}

void TCharMap::Resized()
{
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int height = grid_.VisibleRows() * cellSize_;
    setFixedSize(CharMapGrid::kColumns * cellSize_ + barWidth + kExtraWidth, height + kExtraHeight);
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height + kExtraHeight);
    // With signals on, setting the range or value would run the valueChanged handler, which hides
    // the preview in the middle of a hold. The range goes in before the value because the bar
    // clamps its value to the range.
    scrollBar_->blockSignals(true);
    scrollBar_->setEnabled(grid_.MaxTopRow() > 0);
    scrollBar_->setRange(0, grid_.MaxTopRow());
    scrollBar_->setPageStep(grid_.VisibleRows());
    scrollBar_->setValue(grid_.TopRow());
    scrollBar_->blockSignals(false);
}

void TCharMap::SetFontName(const WideString &font, std::vector<uint32_t> codes)
{
    fontName_ = font;
    grid_.SetCodes(std::move(codes));
    Changed(true);
}

void TCharMap::SetCells(std::vector<uint32_t> codes, std::vector<WideString> fonts)
{
    grid_.SetCodes(std::move(codes), std::move(fonts));
    Changed(true);
}

// The view is refreshed in either case, but the owner's callback runs just when the grid reports a
// change.
bool TCharMap::Select(uint32_t code, const WideString &font)
{
    const bool changed = grid_.Select(code, font);
    Changed(changed);
    return changed;
}

void TCharMap::SetCurrent(bool current)
{
    current_ = current;
    update();
}

// The scroll bar is matched to the grid first, and the owner is called last, so that its callback
// finds the widget up to date. The preview follows the selection during a hold and is hidden
// otherwise. The parameter hides the callback of the same name, hence this->.
void TCharMap::Changed(bool selectionChanged)
{
    Resized();
    ShowPreview(held_);
    update();
    if (selectionChanged && this->selectionChanged)
        this->selectionChanged();
}

// Cells are one pixel larger than their spacing, so neighbours share a border line. With 26-pixel
// cells, 16 columns and top row 1, index 35 lies in visible row 1, column 3: x 78, y 26, 27 pixels
// square.
QRect TCharMap::CellRect(int32_t index) const
{
    const int32_t row = index / CharMapGrid::kColumns - grid_.TopRow();
    const int32_t column = index % CharMapGrid::kColumns;
    return {column * cellSize_, row * cellSize_, cellSize_ + 1, cellSize_ + 1};
}

QString TCharMap::CellText(int32_t index) const
{
    // paintEvent() also asks for the cells after the last code; they are drawn as blanks.
    if (index < 0 || index >= grid_.Count())
        return QStringLiteral(" ");
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(&grid_.Codes()[index]), 1);
}

QFont TCharMap::CellFont(int32_t index, int halfPoints) const
{
    // A cell without a font of its own uses the map's font.
    const WideString face = index >= 0 && index < grid_.Count() && !grid_.FontAt(index).empty()
                                ? grid_.FontAt(index)
                                : fontName_;
    QFont font(QString::fromStdU16String(face));
    font.setPointSizeF(double(halfPoints) / kHalfPointsPerPoint);
    return font;
}

void TCharMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette colours = palette();
    for (int32_t row = 0; row < grid_.VisibleRows(); ++row) {
        for (int32_t column = 0; column < CharMapGrid::kColumns; ++column) {
            const int32_t index = (grid_.TopRow() + row) * CharMapGrid::kColumns + column;
            const QRect cell = CellRect(index);
            const bool selected = index == grid_.SelectedIndex();
            const QPalette::ColorGroup group = current_ ? QPalette::Active : QPalette::Inactive;
            painter.fillRect(cell, selected ? colours.color(group, QPalette::Highlight)
                                            : colours.color(QPalette::Base));
            painter.setPen(Qt::black);
            // drawRect() covers one pixel more than the rectangle's width and height, so the
            // rectangle is reduced to keep the border inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(selected ? colours.color(group, QPalette::HighlightedText)
                                    : colours.color(QPalette::Text));
            painter.setFont(CellFont(index, kGridHalfPoints));
            painter.drawText(cell, Qt::AlignCenter, CellText(index));
            if (selected && hasFocus() && !held_)
                painter.drawRect(cell.adjusted(2, 2, -3, -3));
        }
    }
}

// Keys the grid does not use go to the base class, which leaves them for the parent. A used key
// that leaves the selection in place refreshes the view without calling the owner.
void TCharMap::keyPressEvent(QKeyEvent *event)
{
    const int32_t before = grid_.SelectedIndex();
    if (!grid_.MoveByKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    Changed(before != grid_.SelectedIndex());
}

void TCharMap::SelectAt(QPoint pos)
{
    // Division rounds towards zero, so -1 / 26 would give row 0; points above the map need their
    // own case.
    const int32_t row = pos.y() < 0 ? -1 : pos.y() / cellSize_;
    const int32_t column = pos.x() < 0 ? 0 : pos.x() / cellSize_;
    // Kept for the idle timer, which goes on scrolling while the pointer rests. With 10 rows of 26
    // pixels, y = 261 gives row 10 and so 1, while the selection is clamped to row 9.
    rowsOff_ = pos.y() < 0 ? -1 : row >= grid_.VisibleRows() ? 1 : 0;
    const int32_t index = grid_.IndexAt(std::clamp(row, 0, grid_.VisibleRows() - 1), column);
    const int32_t before = grid_.SelectedIndex();
    grid_.SelectIndex(index);
    Changed(before != grid_.SelectedIndex());
}

void TCharMap::mousePressEvent(QMouseEvent *event)
{
    if (grid_.Empty() || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    // Set before SelectAt(), whose call of Changed() shows the preview only during a hold.
    held_ = true;
    grabMouse();
    // The enlarged preview stands where the pointer would hide the character.
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    SelectAt(event->position().toPoint());
    idleScroll_.start();
}

void TCharMap::mouseMoveEvent(QMouseEvent *event)
{
    if (held_)
        SelectAt(ConfinePointer(event->globalPosition().toPoint()));
}

// The pointer stays on the map, with room above and below to scroll it; where the window
// system does not let a program move the pointer, the point is taken as if it had.
QPoint TCharMap::ConfinePointer(QPoint global)
{
    const QRect area = rect().adjusted(0, -kHoldMargin, -scrollBar_->width(), kHoldMargin);
    const QPoint local = mapFromGlobal(global);
    const QPoint kept(std::clamp(local.x(), area.left(), area.right()),
                      std::clamp(local.y(), area.top(), area.bottom()));
    // The move event this may cause brings a point already inside the area, so it does not move
    // the pointer again.
    if (kept != local)
        QCursor::setPos(mapToGlobal(kept));
    return kept;
}

void TCharMap::mouseReleaseEvent(QMouseEvent *)
{
    EndHold();
}

void TCharMap::EndHold()
{
    // Release, double click, loss of focus and loss of the grab all come here. The test makes a
    // second call harmless and pairs each override cursor with one restore; held_ is cleared
    // before releaseMouse() so that an event from it finds the hold over.
    if (!held_)
        return;
    held_ = false;
    rowsOff_ = 0;
    idleScroll_.stop();
    releaseMouse();
    QGuiApplication::restoreOverrideCursor();
    ShowPreview(false);
    update();
}

void TCharMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (grid_.Empty() || event->button() != Qt::LeftButton)
        return;
    // The hold ends before the owner is called, which may open or close a window: the grab and the
    // blank cursor must not outlast it.
    EndHold();
    if (doubleClicked)
        doubleClicked();
}

bool TCharMap::IdleScrollStep()
{
    if (!held_ || rowsOff_ == 0)
        return false;
    const int32_t before = grid_.SelectedIndex();
    const bool moved = grid_.StepWhileHeld(rowsOff_);
    if (moved)
        Changed(before != grid_.SelectedIndex());
    return moved;
}

void TCharMap::ShowPreview(bool show)
{
    // A map may be made without a preview window.
    if (preview_ == nullptr)
        return;
    if (!show || grid_.Empty()) {
        preview_->HideFrom(this);
        return;
    }
    const int32_t index = grid_.SelectedIndex();
    const QRect cell = CellRect(index);
    preview_->ShowOver(this, QRect(mapToGlobal(cell.topLeft()), cell.size()), CellText(index),
                       CellFont(index, kPreviewHalfPoints));
}

void TCharMap::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (becameCurrent)
        becameCurrent();
    update();
}

void TCharMap::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    EndHold();
}

// The system taking the mouse away ends the hold; the arrow keys are the grid's own.
bool TCharMap::event(QEvent *event)
{
    if (event->type() == QEvent::UngrabMouse)
        EndHold();
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The four arrow key codes are consecutive, from Left to Down. Accepting the override
        // makes Qt deliver the key as a normal key press instead of trying it as a shortcut.
        if (key->key() >= Qt::Key_Left && key->key() <= Qt::Key_Down) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}
