/*
 * Shows and edits the text of a list level in which some characters stand for level numbers. Keys,
 * clicks and pasted text are passed to the model, which holds the text, the caret and the scroll
 * position, and the widget then repaints from it. The model calls back for text widths and beeps,
 * and it learns the visible width from resizeEvent.
 */
#include "sideboard/lists/TLevelTextEdit.h"

#include "forms/ControlCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int32_t kIBeamCursor = 9;

QColor FromColorRef(uint32_t color)
{
    // The lowest byte is red and the third one blue.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

TLevelTextEdit::TLevelTextEdit(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // With input methods off, typed characters arrive through keyPressEvent alone.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetControlCursor(*this, kIBeamCursor);
    // The metrics are read on each call, so measuring follows the widget's current font, the same
    // one used for painting.
    model_.MeasureText = [this](const WideString &text) {
        return fontMetrics().horizontalAdvance(QString::fromStdU16String(text));
    };
    model_.Beep = [] { QApplication::beep(); };
}

void TLevelTextEdit::SetLevelTextView(int32_t wantedFirst)
{
    model_.SetLevelTextView(wantedFirst);
    update();
}

int32_t TLevelTextEdit::TextTop() const
{
    return (height() - fontMetrics().height()) / 2;
}

void TLevelTextEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const int32_t top = TextTop();
    const int32_t lineHeight = fontMetrics().height();
    int32_t x = kLevelTextInset;
    for (int32_t i = model_.FirstShown(); i < model_.CharCount(); ++i) {
        const int32_t w = model_.CharWidth(i);
        // A character that would not fit whole ends the line, so nothing is painted over the right
        // inset.
        if (x + w > width() - kLevelTextInset)
            break;
        // A placeholder is one character in the text but is shown as its display text, so the
        // width from the model, not the raw character, moves x on.
        const WideString shown = model_.DisplayText(i);
        const char16_t c = model_.Text()[size_t(i)];
        if (TLevelTextModel::IsPlaceholder(c) && model_.DescribePlaceholder)
            painter.fillRect(x, top, w, lineHeight,
                             FromColorRef(model_.DescribePlaceholder(c).Color));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, top + fontMetrics().ascent(), QString::fromStdU16String(shown));
        x += w;
    }
    // The caret is drawn only with focus, which is why both focus events ask for a repaint.
    if (hasFocus())
        painter.fillRect(model_.CaretX(), top, 1, lineHeight, palette().color(QPalette::Text));
}

void TLevelTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool paste =
        (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) ||
        event->matches(QKeySequence::Paste);
    switch (event->key()) {
    case Qt::Key_Backspace:
        model_.Backspace();
        break;
    case Qt::Key_Delete:
        model_.Delete();
        break;
    case Qt::Key_Home:
        model_.Home();
        break;
    case Qt::Key_End:
        model_.End();
        break;
    case Qt::Key_Left:
        model_.Left();
        break;
    case Qt::Key_Right:
        model_.Right();
        break;
    default:
        if (paste) {
            // Paste is tested before ordinary typing, since its key event may carry text as well.
            PasteClipboard();
        } else if (!event->text().isEmpty() && event->text()[0].unicode() >= u' ' &&
                   (event->modifiers() & Qt::ControlModifier) == 0) {
            // The event text may hold several UTF-16 units, for example a surrogate pair, and they
            // go in one at a time.
            for (QChar c : event->text())
                model_.TypeChar(c.unicode());
        } else {
            // Control characters must not be typed in, because low codes stand for level numbers
            // in this text. Passing such keys to the base class also leaves Enter and Escape to
            // the dialog.
            QWidget::keyPressEvent(event);
            return;
        }
    }
    update();
}

void TLevelTextEdit::PasteClipboard()
{
    model_.Paste(QGuiApplication::clipboard()->text().toStdU16String());
}

void TLevelTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // HitTest takes the x position within the widget and gives the caret place for it.
    model_.SetCaret(model_.HitTest(int32_t(event->position().x())));
    setFocus(Qt::MouseFocusReason);
    update();
}

void TLevelTextEdit::resizeEvent(QResizeEvent *)
{
    model_.SetWidth(width());
}

void TLevelTextEdit::focusInEvent(QFocusEvent *)
{
    update();
}

void TLevelTextEdit::focusOutEvent(QFocusEvent *)
{
    update();
}
