/*
 * Keeps a ruler's picture in step with the document and turns mouse actions on it into format
 * changes. Refresh builds a state from the document, and PaintState lays it out and draws it into
 * picture_, which paintEvent copies to the screen. A press starts a drag and stores the starting
 * state and layout in base_ and baseLayout_; each move works out a new state from that start and
 * shows it without touching the document. The release turns the drag into a change and applies it,
 * while a cancel drops it. The tab kind and the metrics are shared by all rulers.
 */
#include "docwindow/rulers/TRuler.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TDocForm.h"
#include "docwindow/rulers/RulerHints.h"
#include "docwindow/rulers/RulerMetrics.h"
#include "docwindow/rulers/RulerPainter.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/sections/PageFormatApplication.h"
#include "forms/ControlCursor.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "foundation/ScreenUnits.h"
#include "foundation/TTabManager.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "platform/DeviceContext.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontHandle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <memory>

namespace {

constexpr int32_t kRulerFontPoints = 7;
constexpr int32_t kHintGap = 20;   // between the ruler and the value hint
constexpr int32_t kHintLower = 5;  // the hint below the default place
constexpr int32_t kHintMargin = 2; // around the value hint's text
constexpr int32_t kDotCell = 8;    // a tracking line's dots repeat every 8 pixels
constexpr int32_t kCursorArrow = 1;
constexpr int32_t kCursorVerticalSizing = 3;
constexpr int32_t kCursorHorizontalSizing = 5;
// Commands a double click runs.
constexpr int32_t kCmdTabsDialog = 209100;
constexpr int32_t kCmdParagraphFormat = 9000;
constexpr int32_t kCmdColumns = 15600;
constexpr int32_t kCmdTableProperties = 16000;
constexpr int32_t kCmdPageSettings = 260;
// Tells the tabs dialog that the double click hit no particular stop.
constexpr int32_t kNoTabIndex = INT32_MIN;

// The ruler font of each orientation, made once.
const platform::FontHandle *RulerFont(bool vertical)
{
    static std::unique_ptr<platform::FontHandle> fonts[2];
    std::unique_ptr<platform::FontHandle> &font = fonts[vertical ? 1 : 0];
    if (!font) {
        platform::FontDescription description;
        description.face = platform::Utf8ToWide(QGuiApplication::font().family().toStdString());
        // A negative height asks for the size of the characters without the line's internal
        // leading, as in GDI. 7 points at 96 dpi come to 9 pixels.
        description.height = -platform::MulDiv(kRulerFontPoints, ScreenDpi(), kPointsPerInch);
        font = platform::FontHandle::Create(description);
    }
    return font.get();
}

const TRulerMetrics &Metrics()
{
    // The static's initialiser runs once, on the first call, so the metrics are scaled before this
    // function first returns them.
    static const bool scaled = (InitRulerMetrics(ScreenDpi()), true);
    (void)scaled;
    return RulerMetrics();
}

bool IsSizingEdge(uint8_t code, bool &vertical)
{
    // The out parameter is set even when the result is false; it tells the up-down cursor from the
    // left-right one.
    vertical = code == rhTopMarginEdge || code == rhBottomMarginEdge;
    return vertical || code == rhLeftMarginEdge || code == rhRightMarginEdge ||
           code == rhGapLeftEdge || code == rhGapGrip || code == rhGapRightEdge;
}

bool AltHeld(const QMouseEvent &event)
{
    return (event.modifiers() & Qt::AltModifier) != 0;
}

TPoint PointOf(const QMouseEvent &event)
{
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

// One value for all rulers, handed out by reference so that CycleTabKind can change it. It is also
// the kind a newly added stop gets.
uint8_t &RulerTabKind()
{
    static uint8_t kind = 0;
    return kind;
}

TRuler::TRuler(TDocForm &form, bool vertical) : QWidget(&form), Vertical(vertical), form_(form)
{
    setObjectName(vertical ? "VerRuler" : "Ruler");
    // Qt may skip erasing the background because paintEvent covers the whole widget with the
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the tab preview follows the mouse
    Metrics();
    hide();
}

TRuler::~TRuler()
{
    // The hint is a top-level label without a parent, so Qt doesn't delete it together with the
    // ruler.
    delete valueHint_;
}

TPoint TRuler::At() const
{
    return {x(), y()};
}

TRulerHit TRuler::HitTest(TPoint point) const
{
    return RulerHitTest(layout_, state_, point, Metrics());
}

TRuler &TRuler::Refresh()
{
    // While a change is being applied, calls that come back here are ignored; WMLButtonUp
    // refreshes once the change is complete.
    if (Applying || form_.Doc() == nullptr)
        return *this;
    TRulerState fresh;
    BuildRulerState(*form_.Doc(), form_.TextArea, fresh);
    // During a drag the fresh state supplies nothing but the scroll position. The rest stays as it
    // was at the press, so the drag's result is still measured from its start.
    if (Dragging()) {
        // The view may have scrolled under the drag: its start is laid out anew.
        base_.Scroll = fresh.Scroll;
        baseLayout_ = LayOutRuler(base_, Vertical, At(), {width(), height()}, Metrics());
        PaintState(DraggedState(drag_, base_));
        return *this;
    }
    // Equal states leave the picture alone. Code that needs a repaint regardless clears
    // StatePainted first.
    if (StatePainted && RulerStatesEqual(Vertical, state_, fresh))
        return *this;
    PaintState(fresh);
    return *this;
}

void TRuler::PaintState(const TRulerState &state)
{
    // Hit tests and tab placement read state_ and layout_, so both are replaced together with the
    // picture. During a drag they describe the dragged state, not the document's.
    state_ = state;
    layout_ = LayOutRuler(state_, Vertical, At(), {width(), height()}, Metrics());
    RulerPaintExtras extras;
    extras.TabKind = RulerTabKind();
    extras.PreviewPos = tabPreviewPos_;
    if (drag_.DragMode == rdTab) {
        extras.DraggedTab = drag_.DragTab;
        extras.DraggedTabPos = drag_.TabPos;
        extras.DraggedTabRemoved = drag_.TabRemoving;
    }
    // An indent drag shows the starting markers in grey behind the moving ones.
    if (drag_.DragMode == rdIndent)
        extras.Ghost = &baseLayout_;
    const TRect area{0, 0, width(), height()};
    QImage local;
    // The shared service bitmap serves as the drawing surface if it exists and is large enough in
    // both directions; otherwise the ruler draws into an image of its own.
    const bool shared = ServiceBitmapExists() && ServiceBitmap().Width() >= width() &&
                        ServiceBitmap().Height() >= height();
    if (!shared)
        local = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    {
        // The inner scope destroys a device context made for the local image before that image is
        // handed to picture_.
        std::unique_ptr<platform::DeviceContext> own;
        platform::DeviceContext *dc = nullptr;
        if (shared) {
            ServiceBitmap().SetClipRect(area);
            dc = &ServiceBitmap().DC();
            dc->SetClipRect(area);
        } else {
            own = std::make_unique<platform::DeviceContext>(local);
            dc = own.get();
        }
        dc->SetTextAngle(Vertical ? 90 : 0);
        PaintRuler(*dc, layout_, state_, extras, RulerFont(Vertical), Metrics());
        // The angle and the clipping are undone because the shared device context is used by other
        // drawing too.
        dc->SetTextAngle(0);
        if (shared) {
            dc->RemoveClip();
            ServiceBitmap().ResetClip();
        }
    }
    // The shared bitmap will be drawn over later, so the ruler keeps its own copy of the part it
    // used.
    picture_ = shared ? ServiceBitmap().Image().copy(0, 0, width(), height()) : local;
    StatePainted = true;
    ++paintCount_;
    update();
}

void TRuler::paintEvent(QPaintEvent *)
{
    if (!form_.IsLive())
        return;
    // Without a valid picture the state is read from the document. After a mere change of size the
    // known state is laid out again for the new extent.
    if (!StatePainted)
        Refresh();
    else if (picture_.size() != size())
        PaintState(state_);
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

bool TRuler::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        ShowHint(event);
        return true;
    // A drag can't go on once the window is inactive, so it is dropped without changing the
    // document.
    case QEvent::WindowDeactivate:
        WMCancelMode(); // the mouse capture goes with the window
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TRuler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        WMLButtonDown(PointOf(*event), AltHeld(*event));
    else if (event->button() == Qt::RightButton)
        WMRButtonDown(
            {event->globalPosition().toPoint().x(), event->globalPosition().toPoint().y()});
}

void TRuler::mouseMoveEvent(QMouseEvent *event)
{
    // A move event names no single button, so the held buttons are tested instead.
    WMMouseMove(PointOf(*event), AltHeld(*event), (event->buttons() & Qt::LeftButton) != 0);
}

void TRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        WMLButtonUp();
}

void TRuler::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        WMLButtonDblClk(PointOf(*event));
}

void TRuler::leaveEvent(QEvent *event)
{
    // No move event arrives once the mouse is outside, so the preview has to be cleared here.
    SetTabPreview(0);
    QWidget::leaveEvent(event);
}

void TRuler::WMLButtonDown(TPoint point, bool alt)
{
    QToolTip::hideText();
    // The caret stays hidden during the press and any drag; the release schedules its return.
    form_.HideCaret();
    SetTabPreview(0);
    // The hit test reads the layout, which has to be current before the click is judged.
    if (!StatePainted)
        Refresh();
    const TRulerHit hit = HitTest(point);
    if (hit.Code == rhTabSelector) {
        CycleTabKind();
        return;
    }
    // A click in the text area sets a stop at once and starts no drag. At a table's row end there
    // are no markers or stops, so it does nothing of the kind there.
    if (hit.Code == rhText && !Vertical && !state_.RowEnd) {
        AddTabAt(point.x, alt);
        return;
    }
    if (!BeginRulerDrag(hit, state_, layout_, drag_))
        return;
    // The start must be stored before the feedback is shown, since a column gap's track lines are
    // sized from base_.
    base_ = state_;
    baseLayout_ = layout_;
    grabMouse();
    ShowDragFeedback(DragFeedbackPosition(drag_, state_, layout_));
}

void TRuler::WMMouseMove(TPoint point, bool alt, bool leftDown)
{
    // With no drag under way, a move just picks the cursor and updates the new-stop preview.
    if (drag_.DragMode == rdNone) {
        const TRulerHit hit = HitTest(point);
        bool vertical = false;
        const bool sizing = IsSizingEdge(hit.Code, vertical);
        setCursor(ControlCursor(!sizing    ? kCursorArrow
                                : vertical ? kCursorVerticalSizing
                                           : kCursorHorizontalSizing));
        UpdateTabPreview(point, leftDown);
        return;
    }
    // The form expects the point in its own coordinates, so the ruler's position is added.
    form_.CheckDragAutoScrollAt({point.x + x(), point.y + y()}, false);
    // The result is the program event to fire, and zero means that the drag's value didn't change.
    // The picture and the feedback are then left as they are.
    const int32_t sound = MoveRulerDrag(drag_, base_, baseLayout_, point, alt);
    if (sound == 0)
        return;
    FireProgramEvent(sound);
    PaintState(DraggedState(drag_, base_));
    // A stop being removed has no place to mark, so the lines and the value disappear until it is
    // dragged back.
    if (drag_.DragMode == rdTab && drag_.TabRemoving)
        HideDragFeedback();
    else
        ShowDragFeedback(DragFeedbackPosition(drag_, state_, layout_));
}

void TRuler::WMLButtonUp()
{
    if (drag_.DragMode == rdNone) {
        form_.ScheduleShowCaret();
        return;
    }
    // The change has to be worked out before EndDrag, which clears drag_.
    const TRulerChange change = RulerDragChange(drag_, base_);
    // Tab changes leave Refresh active while they are applied; the other kinds suppress it.
    Applying = change.Kind != rcNone && change.Kind != rcTabs;
    EndDrag();
    ApplyChange(change);
    Applying = false;
    // The picture may still show the drag's ghost or greyed stop although the states are equal, so
    // the repaint is forced.
    StatePainted = false;
    Refresh();
    form_.ScheduleShowCaret();
}

void TRuler::EndDrag()
{
    // Clearing the drag first makes Dragging and the mode tests see an idle ruler during the rest
    // of the clean-up.
    drag_ = {};
    form_.StopAutoScroll();
    HideDragFeedback();
    delete valueHint_;
    valueHint_ = nullptr;
    if (mouseGrabber() == this)
        releaseMouse();
}

void TRuler::WMCancelMode()
{
    SetTabPreview(0);
    if (drag_.DragMode == rdNone)
        return;
    EndDrag();
    // If the cancel arrives while a change is being applied, WMLButtonUp does the refresh
    // afterwards.
    if (!Applying) {
        StatePainted = false;
        Refresh();
    }
}

void TRuler::WMLButtonDblClk(TPoint point)
{
    const TRulerHit hit = HitTest(point);
    const uint8_t code = hit.Code;
    // Qt reports the second of two quick clicks as a double click and not as a press, so the
    // selector has to advance here as well to count both.
    if (code == rhTabSelector) {
        CycleTabKind();
        return;
    }
    if (!DocFormCommandsSlot().Installed())
        return;
    DocFormCommands &commands = GetDocFormCommands();
    // The range tests below rely on the order of the hit codes: the indent codes and the gap codes
    // must each stay together in their enumeration.
    if (!Vertical && (code == rhText || code == rhTabStop || code == rhColumnStrip)) {
        int32_t index = code == rhTabStop ? hit.Tab : kNoTabIndex;
        commands.ExecuteCommandWithParam(kCmdTabsDialog, &index);
    } else if (code >= rhFirstIndent && code <= rhRightIndent) {
        commands.ExecuteCommand(kCmdParagraphFormat);
    } else if (code >= rhInGap && code <= rhGapRightEdge) {
        commands.ExecuteCommand(kCmdColumns);
    } else if (code == rhCellEdge) {
        commands.ExecuteCommand(kCmdTableProperties);
    } else {
        // Whatever is left, such as margins and the vertical ruler's text, leads to the page
        // settings.
        commands.ExecuteCommand(kCmdPageSettings);
    }
}

void TRuler::WMRButtonDown(TPoint global)
{
    // An unfinished mouse action is ended before the menu takes over the input.
    form_.WMCancelMode();
    if (DocFormCommandsSlot().Installed())
        GetDocFormCommands().PopupCommandMenu(Vertical ? "VRULER" : "RULER", global.x, global.y);
}

void TRuler::CycleTabKind()
{
    // The remainder keeps the kind within 0 to 4, the range of the glyph table; after the bar
    // comes the left tab again.
    RulerTabKind() = static_cast<uint8_t>((RulerTabKind() + 1) % kTabKindCount);
    RepaintAllRulers();
}

void TRuler::AddTabAt(int32_t x, bool alt)
{
    TTabTable tabs;
    bool full = false;
    // A refusal is silent unless the table is full, which is the one case the user is told about.
    if (!AddRulerTab(state_, layout_, x, RulerTabKind(), alt, tabs, full)) {
        if (full) {
            PaintState(state_);
            ShowWarningMessage("Too many tab stops.");
        }
        return;
    }
    TRulerChange change;
    change.Kind = rcTabs;
    change.Tabs = std::move(tabs);
    ApplyChange(change);
    Refresh();
}

void TRuler::ApplyChange(const TRulerChange &change)
{
    TDoc *doc = form_.Doc();
    if (doc == nullptr || change.Kind == rcNone)
        return;
    switch (change.Kind) {
    case rcIndents: {
        Perform(*doc, TFormatParagraphsRequest{.Attrs = change.Indents});
        break;
    }
    case rcTabs: {
        // The edited table is registered with the tab manager and the request carries what
        // AddTable returns. The document's default tab width is passed along unchanged.
        TFormatTabsChange tabs{doc->DefaultTabWidth, TabManager().AddTable(change.Tabs)};
        Perform(*doc, TFormatTabsRequest{tabs});
        FireProgramEvent(kEventRulerTabsChanged);
        break;
    }
    case rcPageSetup: {
        const TCompoundFragment &selection = doc->Selection();
        TTextRange range;
        // The change starts from the caret alone. A selection counts if it is a single range that
        // contains the caret; the result is then widened to the whole page section group.
        MakeCaretRange(doc->Caret.Par, doc->Caret.Offset, range);
        if (selection.Count() == 1 && IsPosInRangeClosed(doc->Caret, *selection.GetRange(0)))
            range = *selection.GetRange(0);
        TTextRange group;
        doc->ExtendRangeToPageSectionGroup(range, group);
        TPageFormatChange format;
        // The format points at the local range, which therefore has to outlive the call to
        // ApplyPageFormat.
        format.Range = &group;
        format.What = pfPageSetup;
        format.PageSetup = change.PageSetup;
        ApplyPageFormat(*doc, format);
        break;
    }
    case rcColumns: {
        // The columns of all selected sections change if the caret lies in the active selection
        // and the ruler shows a column; otherwise just the caret's section changes.
        const bool selected = HasSelection(*doc) && state_.Column >= 0 &&
                              IsPosInRangeClosed(doc->Caret, *doc->Selection().Active());
        TPageFormatChange format;
        format.ApplyTo = selected ? atSelectedSections : atThisSection;
        format.What = pfSectionFormat;
        format.SectionFormat = change.Section;
        ApplyPageFormat(*doc, format);
        break;
    }
    default:
        break;
    }
    form_.RecreateCaret(); // the caret's line may have moved with the new format
}

void TRuler::UpdateTabPreview(TPoint point, bool leftDown)
{
    if (Vertical || leftDown || state_.RowEnd || !rect().contains(point.x, point.y)) {
        SetTabPreview(0);
        return;
    }
    const TRulerHit hit = HitTest(point);
    // The preview uses the same candidate position as a click without Alt, and zero over any other
    // part clears it.
    SetTabPreview(hit.Code == rhText ? RulerTabCandidate(state_, layout_, point.x, false) : 0);
}

void TRuler::SetTabPreview(int32_t position)
{
    // Mouse moves come in quick succession, so the ruler is painted again only when the position
    // has changed.
    if (position == tabPreviewPos_)
        return;
    tabPreviewPos_ = position;
    if (StatePainted)
        PaintState(state_);
}

void TRuler::ShowDragFeedback(int32_t x)
{
    // Line and text are compared, and the window is asked whether the lines are still drawn,
    // because it may have erased them on its own. Unchanged feedback is left alone.
    const AnsiString text = DragValueText(drag_);
    if (x == shownX_ && text == shownText_ && !trackLines_.empty() &&
        form_.Feedback().IsDrawn(FeedbackItem::RulerLines))
        return;
    // The old lines must be erased while trackLines_ still holds them; replacing the list first
    // would leave them on the window.
    HideDragFeedback();
    if (x == kNoTrackLine)
        return;
    ShowValueHint(x, text);
    // The hint is placed from ruler coordinates, while the lines are drawn in those of the form.
    const int32_t client = x + (Vertical ? y() : this->x());
    trackLines_ = {client};
    if (drag_.DragMode == rdColumnGap) {
        const int32_t half = RulerPixels(base_, drag_.ColGap) / 2;
        if (half >= 4) {
            trackLines_.push_back(client - half);
            trackLines_.push_back(client + half);
        }
    }
    ToggleTrackLines();
    shownX_ = x;
    shownText_ = text;
}

void TRuler::HideDragFeedback()
{
    // The window may have erased its feedback already (CancelFeedback).
    if (!trackLines_.empty() && form_.Feedback().IsDrawn(FeedbackItem::RulerLines))
        ToggleTrackLines();
    trackLines_.clear();
    shownX_ = kNoTrackLine;
    if (valueHint_ != nullptr)
        valueHint_->hide();
}

// Dotted lines across the document window, inverted on its picture: drawing them again
// erases them.
void TRuler::ToggleTrackLines()
{
    // The drawing function captures copies, so it doesn't depend on trackLines_, which is cleared
    // right after the lines are erased.
    const std::vector<int32_t> lines = trackLines_;
    const bool vertical = Vertical;
    // The number of lines is tested too because EndDrag has cleared the drag mode by the time it
    // erases. Drawing and erasing must flip exactly the same pixels, or dots would remain.
    const bool sparse = drag_.DragMode == rdColumnGap || lines.size() > 1;
    const int32_t thickness = std::max(1, UILineThickness());
    const TRect bounds{0, 0, form_.width(), form_.height()};
    form_.Feedback().Toggle(FeedbackItem::RulerLines, bounds, [=](QImage &image) {
        for (size_t n = 0; n < lines.size(); ++n) {
            // The first line has dots at 0, 2 and 4 of each 8 pixels. Edge lines of a column gap
            // have just the one at 0, which makes them fainter.
            const bool dense = !(sparse && n > 0);
            const int32_t length = vertical ? image.width() : image.height();
            for (int32_t along = 0; along < length; ++along) {
                const int32_t phase = along % kDotCell;
                if (!(phase == 0 || (dense && (phase == 2 || phase == 4))))
                    continue;
                for (int32_t t = 0; t < thickness; ++t) {
                    const int32_t px = vertical ? along : lines[n] + t;
                    const int32_t py = vertical ? lines[n] + t : along;
                    if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                        continue;
                    // The mask inverts red, green and blue and leaves alpha alone; a second pass
                    // restores the old colour.
                    image.setPixel(px, py, image.pixel(px, py) ^ 0x00FFFFFF);
                }
            }
        }
    });
}

void TRuler::ShowValueHint(int32_t x, const AnsiString &text)
{
    // The label is made when a drag first needs it, reused while the drag lasts and deleted by
    // EndDrag.
    if (valueHint_ == nullptr) {
        valueHint_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        valueHint_->setAutoFillBackground(true);
        QPalette colours = valueHint_->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
        valueHint_->setPalette(colours);
        valueHint_->setMargin(kHintMargin);
    }
    valueHint_->hide();
    valueHint_->setText(QString::fromUtf8(text));
    // The size has to fit the new text before the hint is placed, since a column gap's hint is
    // centred by its width.
    valueHint_->adjustSize();
    QPoint at;
    if (Vertical)
        at = mapToGlobal(QPoint(width() + kHintGap, x + 1));
    else if (drag_.DragMode == rdColumnGap)
        at = mapToGlobal(QPoint(x - valueHint_->width() / 2, height() + kHintGap));
    else
        at = mapToGlobal(QPoint(x + 1, height() + kHintGap));
    valueHint_->move(at);
    valueHint_->show();
}

void TRuler::ShowHint(QEvent *event)
{
    auto *help = static_cast<QHelpEvent *>(event);
    // While any widget holds the mouse, as this one does during a drag, the hover hint would
    // compete with the value hint.
    if (QWidget::mouseGrabber() != nullptr) {
        QToolTip::hideText();
        return;
    }
    const TRulerHit hit = HitTest({help->pos().x(), help->pos().y()});
    const AnsiString text = RulerHintText(hit, state_, tabPreviewPos_);
    if (text.empty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(help->globalPos() + QPoint(0, kHintLower), QString::fromUtf8(text), this);
}

void RepaintAllRulers()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *ruler = dynamic_cast<TRuler *>(widget);
        // Vertical rulers have no tab selector, so a new kind doesn't alter their picture.
        if (ruler != nullptr && !ruler->Vertical && ruler->isVisible()) {
            // The kind reaches the painter through the extras and not through the state, so
            // Refresh would find equal states and keep the old picture.
            ruler->ForgetState();
            ruler->Refresh();
        }
    }
    FireProgramEvent(kEventTabKindChanged);
}
