/*
 * Shows the heading list as a scrolling tree and turns mouse input into clicks, drags and hover
 * previews. Sizes and points go into the model, which decides rows, hits and drag state; the
 * window then copies the bar layout to its scroll bars and repaints. Handlers that depend on the
 * list call FreshDocument first, since an edit may have made the rows and the items' paragraphs
 * out of date. A left press is only recorded: it becomes a click on release, or a drag once the
 * pointer has moved far enough. CancelMode is the common way out of an unfinished press or drag.
 */
#include "sideboard/docmap/TDocMap.h"

#include "document/InterfaceUpdates.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CaretHost.h"
#include "document/view/DocumentViewMarks.h"
#include "document/view/EditingViewStates.h"
#include "document/words/WordFrequencyTable.h"
#include "docwindow/DocFormCommands.h"
#include "editing/TemporaryHighlight.h"
#include "forms/ControlCursor.h"
#include "forms/TScrollBarEx.h"
#include "foundation/PanelMetrics.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/ScrollToShow.h"
#include "layout/caret/CaretMoves.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/board/PanelText.h"
#include "sideboard/docmap/DocMapSections.h"
#include "sideboard/docmap/HeadingsPage.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

// Program cursors of the map (ControlCursor numbers).
constexpr int32_t kCursorArrow = 1;
constexpr int32_t kCursorMoveDrag = 8;
constexpr int32_t kCursorHand = 20;
constexpr int32_t kCursorLevelDrag = 41;

constexpr int32_t kRowTextIndent = 2;
constexpr int32_t kBarInset = 2;
constexpr int32_t kDropLineHeight = 2;
constexpr int32_t kLevelHintGap = 3;

DocMapMetrics ScaledMetrics()
{
    DocMapMetrics metrics;
    metrics.Step = ScaleFrom96Dpi(metrics.Step);
    metrics.Margin = ScaleFrom96Dpi(metrics.Margin);
    metrics.Box = ScaleFrom96Dpi(metrics.Box);
    // The row height comes from the shared list item height, not from scaling the default.
    metrics.RowHeight = GetListItemHeight();
    return metrics;
}

int32_t DeepestShownLevel()
{
    return GetOptionsHolder().View.DocMapLvls;
}

} // namespace

TDocMap::TDocMap(QWidget *parent)
    : QWidget(parent), model_(ScaledMetrics(),
                              [this](const WideString &text) {
                                  // Widths are measured with the widget's present font, so they
                                  // hold only until it changes; changeEvent throws them away then.
                                  return int32_t(fontMetrics().horizontalAdvance(PanelText(text)));
                              }),
      hBar_(new TScrollBarEx(false, this)), vBar_(new TScrollBarEx(true, this)),
      levelHint_(new QLabel(this, Qt::ToolTip))
{
    setMouseTracking(true);
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hBar_->hide();
    vBar_->hide();
    hBar_->OnScroll = [this] {
        model_.SetHorizontalPosition(hBar_->Position);
        update();
    };
    vBar_->OnScroll = [this] {
        model_.SetTopIndex(vBar_->Position);
        update();
    };
    levelHint_->setAutoFillBackground(true);
    levelHint_->setForegroundRole(QPalette::ToolTipText);
    levelHint_->setBackgroundRole(QPalette::ToolTipBase);
    autoScroll_.setInterval(kAutoScrollMs);
    connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

TDocMap::~TDocMap() = default;

TDoc *TDocMap::Document() const
{
    // The document is kept by serial number and looked up at each use, so a closed document gives
    // null rather than a dangling pointer. Serial 0 means that no document is shown.
    return docSerial_ ? AliveDocumentWithSerial(docSerial_) : nullptr;
}

void TDocMap::ShowItems(TDoc &doc, TDocMapItems &items, int32_t current)
{
    docSerial_ = doc.SerialNumber();
    // The list is only borrowed. When RebuildHeadingItems replaces it, ShowItems has to be called
    // again with the new one.
    model_.Items = &items;
    SelectItem(current);
}

// Keeps the item asked for in requested_, apart from the model's current item, which may become a
// collapsed heading that hides it. Levels and client size must be set before Rebuild, which works
// out rows and bars from them, and the scroll bars are laid out from its result.
void TDocMap::SelectItem(int32_t current)
{
    requested_ = current;
    model_.Levels = DeepestShownLevel();
    model_.SetClientSize(width(), height(), vBar_->Thickness);
    model_.Rebuild(current);
    LayOutScrollBars();
    update();
}

void TDocMap::LetGoOfItems()
{
    // The hidden boards ask on every interface update; a map holding nothing stays as it is.
    if (model_.Items == nullptr && model_.Rows.empty() && docSerial_ == 0)
        return;
    model_.Items = nullptr;
    model_.Rows.clear();
    docSerial_ = 0;
    update();
}

// The document, with its items brought up to date first when its headings changed since
// the last refresh (the items' paragraphs may be gone).
TDoc *TDocMap::FreshDocument()
{
    TDoc *doc = Document();
    if (!doc) {
        // The document is gone, so the items borrowed from it are dropped as well.
        if (model_.Items)
            LetGoOfItems();
        return nullptr;
    }
    // The refresh may replace both the items and the rows, so callers test model_.Items and read
    // rows only after this call. The RefreshRunning test prevents a refresh within a refresh.
    if (doc->StateFlag(sfStructureChanged) && !model_.RefreshRunning)
        RefreshHeadingsPage(*this, *doc);
    return doc;
}

void TDocMap::LayOutScrollBars()
{
    const DocMapBarLayout &bars = model_.Bars;
    const int32_t t = vBar_->Thickness;
    const int32_t verticalRoom = bars.VerticalShown ? t : 0;
    hBar_->setVisible(bars.HorizontalShown);
    if (bars.HorizontalShown) {
        hBar_->Max = bars.HorizontalRange;
        hBar_->PageSize = bars.HorizontalPage;
        hBar_->SmallChange = model_.Metrics.Step;
        hBar_->LargeChange = bars.HorizontalPage * 9 / 10;
        // The horizontal bar stops short of the vertical one and the vertical one short of the
        // horizontal, so they don't overlap in the corner.
        hBar_->setGeometry(kBarInset, height() - kBarInset - t,
                           width() - 2 * kBarInset - verticalRoom, t);
        hBar_->Recalculate(0);
        hBar_->Position = model_.HorizontalPosition();
        hBar_->update();
    }
    vBar_->setVisible(bars.VerticalShown);
    if (bars.VerticalShown) {
        vBar_->Max = bars.VerticalMax;
        vBar_->PageSize = bars.VerticalPage;
        // A large step is nine tenths of a page, 18 rows for a page of 20, which keeps some rows
        // in view. For a page of 1 the division gives 0, so at least one row is forced.
        vBar_->LargeChange = std::max(1, bars.VerticalPage * 9 / 10);
        vBar_->setGeometry(width() - kBarInset - t, kBarInset, t,
                           height() - 2 * kBarInset - (bars.HorizontalShown ? t : 0));
        vBar_->Recalculate(0);
        vBar_->Position = model_.Items ? model_.Items->TopIndex : 0;
        vBar_->update();
    }
}

void TDocMap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    model_.SetClientSize(width(), height(), vBar_->Thickness);
    TDoc *doc = Document();
    if (!doc || !model_.Items || model_.RefreshRunning) {
        // The new size is already in the model, but rows and bars are not rebuilt;
        // RefreshHeadingsPage sees the flag and selects the item again.
        model_.RebuildPending = true;
        return;
    }
    FreshDocument();
    SelectItem(model_.Items ? model_.Items->CurrentItem : -1);
}

void TDocMap::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    if (model_.Items) {
        // The stored widths belong to the old font and must go before SelectItem rebuilds the
        // rows.
        model_.Items->ForgetWidths();
        SelectItem(requested_);
    }
}

void TDocMap::PaintRow(QPainter &painter, int32_t row)
{
    const int32_t item = model_.Rows[row];
    const TDocMapItem &it = model_.Items->Items[item];
    const DocMapMetrics &m = model_.Metrics;
    const int32_t x = model_.TextLeft(model_.ShownLevel(item));
    const int32_t y = model_.RowTop(row);
    const QPalette &colors = palette();
    if (model_.HasExpandBox(item)) {
        // The box stands left of the text and is centred in the row: for text at 50, a box of 9
        // and a row of 18, it starts at 39 and 4 pixels below the row's top.
        const QRect box(x - m.Box - kBarInset, y + (m.RowHeight - m.Box) / 2, m.Box, m.Box);
        painter.setPen(colors.color(QPalette::WindowText));
        // With a one-pixel pen Qt draws a rectangle one pixel wider and higher than its size,
        // hence the -1 here and at the dotted frame.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const int32_t midY = box.top() + m.Box / 2;
        const int32_t midX = box.left() + m.Box / 2;
        painter.drawLine(box.left() + 2, midY, box.right() - 2, midY);
        // The horizontal stroke alone makes the minus of an open branch; this one turns it into
        // the plus of a collapsed one.
        if (model_.Items->IsCollapsed(item))
            painter.drawLine(midX, box.top() + 2, midX, box.bottom() - 2);
    }
    const QRect textBox(x, y, it.TextRect.Width(), m.RowHeight);
    const bool chosen = model_.ShowsChosen(item);
    painter.fillRect(textBox, colors.color(chosen ? QPalette::Highlight : QPalette::Window));
    painter.setPen(colors.color(chosen ? QPalette::HighlightedText : QPalette::WindowText));
    painter.drawText(textBox.adjusted(kRowTextIndent, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     PanelText(it.Text));
    if (item == model_.Items->CurrentItem) {
        painter.setPen(QPen(colors.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(textBox.adjusted(0, 0, -1, -1));
    }
}

void TDocMap::paintEvent(QPaintEvent *)
{
    // This may rebuild the rows, so it comes before anything is read from the model.
    FreshDocument();
    QPainter painter(this);
    const QPalette &colors = palette();
    painter.fillRect(rect(), colors.color(QPalette::Window));
    // While FinishDrag edits the text, the rows may not match it, so only the background is
    // painted.
    if (paintingSuppressed_)
        return;
    const DocMapMetrics &m = model_.Metrics;
    painter.save();
    painter.setClipRect(rect().adjusted(kBarInset, kBarInset, -kBarInset, -kBarInset));
    if (!model_.Rows.empty()) {
        const int32_t top = model_.Items->TopIndex;
        const int32_t rows = static_cast<int32_t>(model_.Rows.size());
        for (int32_t row = top; row < rows && model_.RowTop(row) < height(); ++row)
            PaintRow(painter, row);
    } else {
        painter.setPen(colors.color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(
            QRect(m.Margin - model_.HorizontalPosition(), m.Margin, width(), m.RowHeight),
            Qt::AlignVCenter | Qt::AlignLeft, PanelText(kNoHeadingInDocument));
    }
    if (model_.Drag == DocMapDrag::Move && model_.DropRow >= 0) {
        // The line straddles the boundary above the drop row: for drop row 5, top index 2, rows of
        // 18 and a margin of 3, it starts at 56. A drop row equal to the row count puts it below
        // the last row.
        const int32_t y = (model_.DropRow - model_.Items->TopIndex) * m.RowHeight + m.Margin - 1;
        // Combining white with the pixels by exclusive or inverts them, so the line stands out on
        // plain and highlighted rows alike.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(0, y, width(), kDropLineHeight), Qt::white);
    }
    painter.restore();
}

void TDocMap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A right press gives up a left press still held, whose release then no longer counts as a
        // click.
        captured_ = false;
        return;
    }
    TDoc *doc = FreshDocument();
    if (event->button() != Qt::LeftButton || !doc || !model_.Items)
        return;
    const QPoint point = event->position().toPoint();
    if (model_.RowAt(point.y()) < 0)
        return;
    pressPoint_ = point;
    // The choice is not changed yet. If it were, pressing on one of several chosen rows would
    // reduce the choice before a drag could take them all.
    model_.PressRow = model_.RowAt(point.y());
    captured_ = true;
    ignoreRelease_ = false;
}

void TDocMap::mouseMoveEvent(QMouseEvent *event)
{
    TDoc *doc = FreshDocument();
    if (!doc || !model_.Items)
        return;
    const QPoint point = event->position().toPoint();
    lastPoint_ = point;
    if (!captured_ || !(event->buttons() & Qt::LeftButton))
        return Hover(*doc, point);
    if (model_.Drag != DocMapDrag::None)
        return DragTo(point);
    const QPoint moved = point - pressPoint_;
    const DocMapDrag drag = model_.DragFor(moved.x(), moved.y(), QApplication::startDragDistance(),
                                           QApplication::startDragDistance());
    if (drag != DocMapDrag::None)
        StartDrag(*doc, drag);
}

// Previews the heading under the pointer with a temporary highlight, and ends the highlight when
// the pointer leaves the text or previews are not allowed.
void TDocMap::Hover(TDoc &doc, const QPoint &point)
{
    const bool onText = model_.IsOnText(point.x(), point.y());
    SetControlCursor(*this, onText ? kCursorHand : kCursorArrow);
    const bool highlighting = ViewMarksOf(doc).Highlight.State != 0;
    if (!onText || !HoverPreviewsAllowedNow()) {
        if (highlighting)
            EndHighlightRestore(doc);
        return;
    }
    const TDocMapItem &item = model_.Items->Items[model_.Rows[model_.RowAt(point.y())]];
    // During a highlight with a saved fragment the user's own caret is the saved one, so that is
    // what the heading is compared with.
    const TTextPos &at = highlighting && ViewMarksOf(doc).Highlight.Fragment
                             ? ViewMarksOf(doc).Highlight.SavedCaret
                             : doc.Caret;
    // The caret is already in this heading, so there is nothing to preview.
    if (at.Par == item.ParIndex) {
        if (highlighting)
            EndHighlightRestore(doc);
        return;
    }
    TTextRange range{};
    MakeParRange(doc, range, item.ParIndex);
    ShowHighlight(doc, nullptr, range, false);
}

void TDocMap::StartDrag(TDoc &doc, DocMapDrag drag)
{
    if (ViewMarksOf(doc).Highlight.State != 0)
        EndHighlightRestore(doc);
    // The rows may have been rebuilt since the press.
    if (model_.PressRow < 0 || model_.PressRow >= static_cast<int32_t>(model_.Rows.size()))
        return CancelMode();
    const int32_t pressed = model_.Rows[model_.PressRow];
    // A drag from a row that isn't chosen first chooses it like a plain click, without Ctrl or
    // Shift; a row already chosen keeps the whole choice.
    if (!model_.Items->IsChosen(pressed))
        ClickAt(pressPoint_, false, Qt::NoModifier);
    if (drag == DocMapDrag::Level) {
        model_.BeginLevelDrag();
        SetControlCursor(*this, kCursorLevelDrag);
    } else {
        model_.Drag = DocMapDrag::Move;
        SetControlCursor(*this, kCursorMoveDrag);
    }
    // Applies the movement that started the drag at once, without waiting for the next mouse move.
    DragTo(lastPoint_);
}

void TDocMap::DragTo(const QPoint &point)
{
    if (model_.Drag == DocMapDrag::Level) {
        if (model_.MoveLevelDrag(point.x() - pressPoint_.x())) {
            ShowLevelHint();
            update();
        }
        return;
    }
    const int32_t dropRow = model_.DropRowAt(point.y());
    if (dropRow != model_.DropRow) {
        model_.DropRow = dropRow;
        update();
    }
    const int32_t bottom = height() - (model_.Bars.HorizontalShown ? hBar_->Thickness : 0);
    const bool outside = point.y() < 0 || point.y() > bottom;
    // Scrolling starts when the pointer leaves the rows at the top or bottom. The isActive test
    // matters because starting a running timer again would reset its interval with each mouse
    // move.
    if (outside && model_.Bars.VerticalShown && !autoScroll_.isActive())
        autoScroll_.start();
    else if (!outside)
        autoScroll_.stop();
}

void TDocMap::AutoScrollTick()
{
    if (model_.Drag != DocMapDrag::Move || !model_.Items) {
        autoScroll_.stop();
        return;
    }
    const int32_t step = lastPoint_.y() < 0 ? -1 : 1;
    model_.SetTopIndex(model_.Items->TopIndex + step);
    LayOutScrollBars();
    // The rows have moved under a pointer that may be still, so the drop row is worked out again
    // from the last known point.
    DragTo(lastPoint_);
    update();
}

void TDocMap::ShowLevelHint()
{
    // One number can only describe a choice whose headings share a level; otherwise the hint stays
    // hidden.
    if (!model_.OneLevel || model_.PressRow >= static_cast<int32_t>(model_.Rows.size())) {
        levelHint_->hide();
        return;
    }
    const int32_t item = model_.Rows[model_.PressRow];
    const int32_t level = model_.Items->Items[item].DragLevel;
    // Levels count from 0 inside and from 1 for the user, so level 2 reads "Level 3".
    levelHint_->setText(QStringLiteral("Level %1").arg(level + 1));
    levelHint_->adjustSize();
    const QPoint at(model_.TextLeft(level),
                    model_.RowTop(model_.PressRow) + model_.Metrics.RowHeight + kLevelHintGap);
    levelHint_->move(mapToGlobal(at));
    levelHint_->show();
}

void TDocMap::FinishDrag(TDoc &doc)
{
    const DocMapDrag drag = model_.Drag;
    autoScroll_.stop();
    levelHint_->hide();
    // The edit updates the view while it runs, and a repaint in the middle would show rows of the
    // old text.
    paintingSuppressed_ = true;
    bool committed = false;
    if (drag == DocMapDrag::Level)
        committed = ApplyDocMapDragLevels(doc, *model_.Items);
    else if (model_.DropRow >= 0)
        committed = MoveDocMapSections(doc, *model_.Items, model_.Levels,
                                       model_.DropTargetPar(model_.DropRow, doc.MainCount()));
    // Comes after the edit, which still needs the drag levels or the drop row.
    model_.EndDrag();
    paintingSuppressed_ = false;
    SetControlCursor(*this, kCursorArrow);
    if (committed)
        GetInterfaceUpdates().RequestUIUpdate();
    update();
}

void TDocMap::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasCaptured = captured_;
    captured_ = false;
    // Set by CancelMode when the button was still down. The exchange clears it, so just one
    // release is swallowed.
    if (std::exchange(ignoreRelease_, false))
        return;
    TDoc *doc = FreshDocument();
    if (!doc || !model_.Items)
        return;
    if (model_.Drag != DocMapDrag::None)
        return FinishDrag(*doc);
    // The click counts where the button went down, but with the modifier keys held at its release.
    if (wasCaptured)
        ClickAt(pressPoint_, false, event->modifiers());
}

void TDocMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends another release after a double click. As captured_ is not set here, that release
    // doesn't click a second time.
    if (event->button() == Qt::LeftButton && FreshDocument())
        ClickAt(event->position().toPoint(), true, event->modifiers());
}

void TDocMap::ClickAt(const QPoint &point, bool doubleClick, Qt::KeyboardModifiers modifiers)
{
    TDoc *doc = Document();
    if (!doc || !model_.Items)
        return;
    if (ViewMarksOf(*doc).Highlight.State != 0)
        EndHighlight(*doc, false);
    const DocMapClickResult result =
        model_.Click(point.x(), point.y(), doubleClick, modifiers & Qt::ControlModifier,
                     modifiers & Qt::ShiftModifier);
    if (result.Item < 0)
        return;
    // Recorded as the item asked for, so that a refresh finding the caret in the same heading
    // doesn't select it again.
    requested_ = result.Item;
    LayOutScrollBars();
    update();
    GetInterfaceUpdates().RequestUIUpdate();
    if (result.MoveCaret)
        GoToHeading(*doc, result.Item);
}

void TDocMap::GoToHeading(TDoc &doc, int32_t item)
{
    // The target lies in the main text, so editing of a header or footer is left before the caret
    // is placed.
    if (doc.EditedHeaderFooter != kNoHandle)
        GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    const int32_t par = model_.Items->Items[item].ParIndex;
    {
        // The inner block ends the flag scope and the selection object before the view is scrolled
        // and the caret recreated.
        StateFlagScope placing(doc, {sfPlacingCaret});
        DocSelection selection(doc);
        CaretMoveContext context{doc, selection};
        SetCaretPos(context, par, 0, acsDropSelection, 0);
    }
    if (HasPostEditLayout() && doc.Window())
        GetPostEditLayout().ScrollCaretIntoView(doc, smMiddle);
    GetCaretHost().RecreateCaret(doc);
}

void TDocMap::contextMenuEvent(QContextMenuEvent *event)
{
    // Ends a press or drag before the menu opens, so that neither is still pending while it is up.
    CancelMode();
    if (DocFormCommandsSlot().Installed())
        GetDocFormCommands().PopupCommandMenu("DOCMAP", event->globalPos().x(),
                                              event->globalPos().y());
}

void TDocMap::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    TDoc *doc = Document();
    // The pointer is gone, so a hover preview must not stay in the text.
    if (doc && ViewMarksOf(*doc).Highlight.State != 0)
        EndHighlightRestore(*doc);
}

void TDocMap::CancelMode()
{
    autoScroll_.stop();
    levelHint_->hide();
    if (model_.Drag != DocMapDrag::None) {
        // Read before EndDrag, which ends the state it looks at; without a target there is no drag
        // mark to paint away.
        const bool hadTarget = model_.DropRow >= 0 || model_.LevelDelta != 0;
        model_.EndDrag();
        if (hadTarget)
            update();
    }
    // If the left button is still held, its coming release belongs to the cancelled action and
    // must not act as a click.
    ignoreRelease_ = captured_;
    captured_ = false;
}

void TDocMap::ShowWholeHeading(const QPoint &point, const QPoint &globalPoint)
{
    if (!model_.Items || model_.Rows.empty()) {
        QToolTip::showText(globalPoint, PanelText(kNoHeadingInDocument), this);
        return;
    }
    if (!model_.IsOnText(point.x(), point.y()))
        return QToolTip::hideText();
    const int32_t row = model_.RowAt(point.y());
    const TDocMapItem &item = model_.Items->Items[model_.Rows[row]];
    const int32_t left = model_.TextLeft(model_.ShownLevel(model_.Rows[row]));
    const int32_t visibleWidth = width() - (model_.Bars.VerticalShown ? vBar_->Thickness : 0);
    const int32_t rowBottom = model_.RowTop(row) + model_.Metrics.RowHeight;
    // A tip is needed when the text runs past the visible right edge, the row is cut off at the
    // bottom or its left edge is scrolled out. Text at 50 with width 180 ends at 230, which is too
    // long for 200 visible pixels.
    const bool truncated = left + item.TextRect.Width() > visibleWidth ||
                           rowBottom > model_.Bars.VisibleHeight + model_.Metrics.Margin ||
                           left < kBarInset;
    if (!truncated)
        return QToolTip::hideText();
    // Even the tip is limited: text wider than the screen is cut with an ellipsis.
    const QString text = fontMetrics().elidedText(
        PanelText(item.Text), Qt::ElideRight, screen() ? screen()->geometry().width() : width());
    QToolTip::showText(mapToGlobal(QPoint(left, model_.RowTop(row))), text, this);
}

bool TDocMap::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // When the document is gone, FreshDocument has just let go of the items, and the tip then
        // says that there is no heading.
        if (FreshDocument() || !model_.Items)
            ShowWholeHeading(help->pos(), help->globalPos());
        return true;
    }
    // Once the mouse grab or the window's activation is lost, the release may never arrive here,
    // so the press or drag is cancelled.
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate)
        CancelMode();
    return QWidget::event(event);
}
