/*
 * Shows a pop-up list and passes keys, mouse, wheel and timer ticks to a TBrowseListModel, whose
 * answer goes through Apply to become a repaint, a beep, a close or the owner's callback.
 * ShowBrowseList closes a list still open before it makes the next. Memory() outlives the forms:
 * the constructor hands it to the model and the destructor stores the model's state back. Closing
 * merely schedules the deletion, so a form and its model remain readable until control returns to
 * the event loop.
 */
#include "forms/TBrowseStrListForm.h"

#include "embedded/NavButtons.h"
#include "forms/GuiPalette.h"
#include "foundation/colors/GuiColorScheme.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

constexpr int32_t kGlyphWidth = 9;
constexpr int32_t kGlyphHeight = 10;
// Compared with the whole pixel, alpha included; an RGB32 image reports alpha 255, so plain white
// matches exactly.
constexpr QRgb kGlyphPaper = 0xFFFFFFFF;

// The list's memory of its last showing, and the one list open.
TBrowseListMemory &Memory()
{
    static TBrowseListMemory memory;
    return memory;
}
TBrowseStrListForm *openList = nullptr;

// The picture's white pixels become the shade, the others ink.
void Recolour(QImage &target, const QImage &source, int32_t top, uint32_t ink)
{
    const TGuiColors &colors = GuiColors();
    for (int32_t y = 0; y < source.height(); ++y)
        for (int32_t x = 0; x < source.width(); ++x)
            target.setPixelColor(
                x, top + y,
                QColorFromRef(source.pixel(x, y) == kGlyphPaper ? colors.FaceColor : ink));
}

// Decodes the embedded picture once and stacks two recoloured copies. PaintButtons cuts cells of
// kGlyphWidth by kGlyphHeight from the result and expects the disabled row to begin at y =
// kGlyphHeight, so a picture of another height would break its offsets. The colours are fixed
// here, when the form is made.
QImage ButtonGlyphs()
{
    const std::string_view data = embedded::NavButtons();
    const QImage source = QImage::fromData(QByteArrayView(data.data(), qsizetype(data.size())))
                              .convertToFormat(QImage::Format_RGB32);
    QImage both(source.width(), source.height() * 2, QImage::Format_RGB32);
    Recolour(both, source, 0, GuiColors().FaceTextColor);
    Recolour(both, source, source.height(), GuiColors().GrayTextColor);
    return both;
}

TBrowseListMetrics MetricsFor(const std::vector<WideString> &items, const QWidget &window,
                              TPoint at)
{
    const QFontMetrics metrics(window.font());
    // Widths in whole pixels rounded up, or the widest item would lose its last letters to
    // an ellipsis.
    const QFontMetricsF exact(window.font());
    TBrowseListMetrics out;
    for (const WideString &item : items) {
        const QString text = QString::fromStdU16String(item);
        out.TextHeight = std::max(out.TextHeight, metrics.height());
        out.WidestText =
            std::max(out.WidestText, int32_t(std::ceil(exact.horizontalAdvance(text))));
    }
    // The point may lie on no screen, as with x = INT32_MIN, and screenAt then returns null.
    QScreen *screen = QGuiApplication::screenAt(QPoint(at.x, at.y));
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // QRect's right() and bottom() are the last pixels inside, TRect's edges lie one past them:
    // left 0 and width 1920 give right() 1919, stored as 1920.
    out.Screen = {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    // The font metrics are captured by value because the function leaves with the result, after
    // the local object is gone.
    out.TextWidth = [metrics](const WideString &text) {
        return int32_t(metrics.horizontalAdvance(QString::fromStdU16String(text)));
    };
    return out;
}

QRect QRectOf(const TRect &r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

TBrowseStrListForm::TBrowseStrListForm(std::vector<WideString> items, ChooseEvent onChoose,
                                       TPoint at, QWidget *owner)
    : TPopupStayOnTopForm(owner), onChoose_(std::move(onChoose)), glyphs_(ButtonGlyphs())
{
    // The form deletes itself after closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, moves would arrive while a button is held and not otherwise.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The items are measured first, since the next line moves them into the model.
    const TBrowseListMetrics metrics = MetricsFor(items, *this, at);
    model_ = std::make_unique<TBrowseListModel>(std::move(items), metrics, Memory());
    resize(model_->Width, model_->Height);
    // Without an owner the empty QRect has right() and bottom() of -1, so Place receives a
    // rectangle of zeros.
    const QRect ownerRect = owner != nullptr ? owner->frameGeometry() : QRect();
    const TPoint place = model_->Place(
        at, {ownerRect.left(), ownerRect.top(), ownerRect.right() + 1, ownerRect.bottom() + 1});
    move(place.x, place.y);
    repeat_.setInterval(kRepeatIntervalMs);
    connect(&repeat_, &QTimer::timeout, this, [this] { RepeatStep(); });
    openList = this;
}

TBrowseStrListForm::~TBrowseStrListForm()
{
    Memory() = model_->Remember();
    // A list replaced by ShowBrowseList is destroyed after its successor has set openList; without
    // this test its destructor would wipe the new pointer.
    if (openList == this)
        openList = nullptr;
}

void TBrowseStrListForm::Apply(TBrowseListModel::Outcome outcome)
{
    using Outcome = TBrowseListModel::Outcome;
    switch (outcome) {
    case Outcome::Choose: {
        // Index and callback are copied before close(), so the call needs nothing of the closing
        // form. It comes after the close, which lets the callback open a window or another list.
        const int32_t index = model_->ItemIndex;
        const ChooseEvent choose = onChoose_;
        close();
        if (choose)
            choose(index);
        break;
    }
    case Outcome::Close:
        close();
        break;
    case Outcome::Beep:
        QApplication::beep();
        update();
        break;
    case Outcome::None:
        break;
    // The other outcomes change what is shown and need nothing but a repaint.
    default:
        update();
        break;
    }
}

// A raised frame, the button rows of a long list, then the rows; the selected one in
// the accent colour. The caret stands after the typed letters.
void TBrowseStrListForm::paintEvent(QPaintEvent *)
{
    const TGuiColors &colors = GuiColors();
    const TBrowseListModel &m = *model_;
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Button));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(palette().color(QPalette::Base));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    painter.fillRect(inner.adjusted(1, 1, -1, -1), QColorFromRef(colors.FaceColor));
    if (m.ScrollButtons)
        PaintButtons(painter);
    const int32_t first = m.TopRow;
    // Near the end of the list fewer items than VisibleRows may remain, so the count bounds the
    // loop.
    const int32_t last = std::min(m.Count(), m.TopRow + m.VisibleRows);
    for (int32_t i = first; i < last; ++i) {
        const QRect band = QRectOf(m.RowRect(i));
        const bool selected = i == m.ItemIndex;
        painter.fillRect(band, QColorFromRef(selected ? colors.SelectionColor : colors.FaceColor));
        painter.setPen(QColorFromRef(selected ? colors.WindowColor : colors.FaceTextColor));
        const QRect textRect(band.left() + TBrowseListModel::kTextIndent,
                             band.top() + TBrowseListModel::kFrame,
                             band.width() - TBrowseListModel::kTextRoom, band.height());
        const QString text = painter.fontMetrics().elidedText(
            QString::fromStdU16String(m.Items[size_t(i)]), Qt::ElideRight, textRect.width());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (hasFocus()) {
        const TPoint caret = m.CaretPoint();
        painter.fillRect(caret.x, caret.y, 1, m.RowHeight - TBrowseListModel::kRowPadding,
                         QColorFromRef(colors.WindowColor));
    }
}

void TBrowseStrListForm::PaintButtons(QPainter &painter)
{
    for (uint8_t b = 0; b < TBrowseListModel::kNavButtonCount; ++b) {
        const QRect cell = QRectOf(model_->NavButtons[b]);
        // A button that cannot scroll takes its picture from the lower, grey row.
        const int32_t row = model_->CanScroll(b) ? 0 : kGlyphHeight;
        const QRect glyph(b * kGlyphWidth, row, kGlyphWidth, kGlyphHeight);
        // Centres the picture: a cell 17 wide puts the 9-pixel glyph 4 pixels in.
        const QPoint at(cell.left() + (cell.width() - kGlyphWidth) / 2,
                        cell.top() + (cell.height() - kGlyphHeight) / 2);
        painter.drawImage(at, glyphs_, glyph);
    }
}

void TBrowseStrListForm::keyPressEvent(QKeyEvent *event)
{
    using namespace platform;
    // Both Enter keys map to VK_RETURN. This table is searched before the text, because Return and
    // Escape also carry control characters as their text.
    static const std::pair<int, uint8_t> keys[] = {
        {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Up, VK_UP},         {Qt::Key_Down, VK_DOWN},    {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Home, VK_HOME},    {Qt::Key_End, VK_END}};
    for (auto [qtKey, virtualKey] : keys)
        if (event->key() == qtKey)
            return Apply(model_->Key(virtualKey));
    const QString text = event->text();
    // One UTF-16 unit from the space upwards counts as typing. Backspace and Tab fall below that
    // and go to the base class, as does text of several units.
    if (text.size() == 1 && text.at(0).unicode() >= u' ')
        return Apply(model_->TypeChar(text.at(0).unicode()));
    TPopupStayOnTopForm::keyPressEvent(event);
}

void TBrowseStrListForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    Apply(model_->ButtonDown(at.x(), at.y()));
    // A held navigation button grabs the mouse, so its release reaches this form even outside the
    // window and the timer gets stopped.
    if (model_->PressedButton != TBrowseListModel::kNoButton) {
        grabMouse();
        repeat_.start();
    }
}

void TBrowseStrListForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a quick pair as a double click; passing it on keeps fast
    // clicks on a navigation button from losing every other one.
    mousePressEvent(event);
}

void TBrowseStrListForm::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Apply(model_->MouseMove(at.x(), at.y()));
}

void TBrowseStrListForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The timer and the grab end before the model hears of the release, because Apply may close
    // the form and run the owner's callback, which needs a free mouse.
    if (model_->PressedButton != TBrowseListModel::kNoButton) {
        repeat_.stop();
        releaseMouse();
    }
    const QPoint at = event->position().toPoint();
    Apply(model_->ButtonUp(at.x(), at.y()));
}

void TBrowseStrListForm::RepeatStep()
{
    // A timer tick carries no mouse position, so the cursor is read and converted to the form's
    // coordinates.
    const QPoint at = mapFromGlobal(QCursor::pos());
    Apply(model_->RepeatStep(at.x(), at.y()));
}

// A page a notch with Shift, Ctrl or a button held, or when the desktop scrolls pages.
void TBrowseStrListForm::wheelEvent(QWheelEvent *event)
{
    const int32_t lines = QApplication::wheelScrollLines();
    const bool pages = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ||
                       event->buttons() != Qt::NoButton || lines < 0;
    Apply(model_->Wheel(event->angleDelta().y(), pages, lines));
    event->accept();
}

TBrowseStrListForm *ShowBrowseList(std::vector<WideString> items, TPoint at,
                                   TBrowseStrListForm::ChooseEvent onChoose, QWidget *owner)
{
    if (items.empty())
        return nullptr;
    // The earlier list closes without a choice, so its callback is not run.
    if (openList != nullptr)
        openList->close();
    auto *list = new TBrowseStrListForm(std::move(items), std::move(onChoose), at, owner);
    list->show();
    list->activateWindow();
    list->setFocus();
    return list;
}

bool BrowseListOpen()
{
    // The destructor clears the pointer, not close(), so this stays true until a closed list is
    // really deleted.
    return openList != nullptr;
}
