/*
 * Puts the arrow buttons in a panel that is a sibling of the edit, not its child, so the edit must
 * copy its own place, parent, enabled state and visibility onto the panel. The event handlers do
 * this, mostly through PlaceUpDown. Button clicks and keys meet in Step, which changes the value
 * through TValEdit and then calls OnStep.
 */
#include "forms/TUpDownEdit.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The gap between the edit and its buttons.
constexpr int kUpDownGap = 1;
constexpr int kUpDownWidth = 16;

// Auto-repeat sends clicked again and again while a button is held, so the value keeps stepping.
// Without focus of its own, a button leaves the keyboard with the edit.
QToolButton *ArrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

TUpDownEdit::TUpDownEdit(QWidget *parent) : TValEdit(parent), upDown_(new QWidget(parent))
{
    auto *layout = new QVBoxLayout(upDown_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton *up = ArrowButton(Qt::UpArrow, upDown_);
    QToolButton *down = ArrowButton(Qt::DownArrow, upDown_);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { Step(increment_); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-increment_); });
    PlaceUpDown();
}

// The panel belongs to the edit's parent and would outlive the edit. If the parent has destroyed
// it first, the QPointer is null and the delete does nothing.
TUpDownEdit::~TUpDownEdit()
{
    delete upDown_;
}

void TUpDownEdit::PlaceUpDown()
{
    if (!upDown_)
        return;
    // Follows the edit into a new parent. setParent hides a widget, so the visibility has to be
    // set after it.
    if (upDown_->parentWidget() != parentWidget())
        upDown_->setParent(parentWidget());
    upDown_->setGeometry(x() + width() + kUpDownGap, y(), kUpDownWidth, height());
    upDown_->setEnabled(isEnabled());
    upDown_->setVisible(isVisible());
}

// Ten to the power of SepDigits: with 2 decimal digits it is 100, which is 1.00 in the fixed-point
// value.
int32_t TUpDownEdit::WholeUnit() const
{
    int32_t unit = 1;
    for (int32_t i = 0; i < Rules().SepDigits; ++i)
        unit *= 10;
    return unit;
}

void TUpDownEdit::Step(int32_t step)
{
    // Noted before SetValue, which may rewrite the text without the sign.
    const bool plus = text().startsWith(u'+');
    SetValue(StepValue(Rules(), Value(), step));
    if (plus && !text().startsWith(u'+'))
        setText(u'+' + text());
    if (OnStep)
        OnStep();
}

void TUpDownEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        Step(increment_);
        break;
    case Qt::Key_Down:
        Step(-increment_);
        break;
    case Qt::Key_PageUp:
        Step(WholeUnit());
        break;
    case Qt::Key_PageDown:
        Step(-WholeUnit());
        break;
    default:
        TValEdit::keyPressEvent(event);
    }
}

void TUpDownEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && upDown_)
        upDown_->setEnabled(isEnabled());
    TValEdit::changeEvent(event);
}

void TUpDownEdit::showEvent(QShowEvent *event)
{
    TValEdit::showEvent(event);
    PlaceUpDown();
}

void TUpDownEdit::hideEvent(QHideEvent *event)
{
    if (upDown_)
        upDown_->hide();
    TValEdit::hideEvent(event);
}

void TUpDownEdit::moveEvent(QMoveEvent *event)
{
    PlaceUpDown();
    TValEdit::moveEvent(event);
}

void TUpDownEdit::resizeEvent(QResizeEvent *event)
{
    PlaceUpDown();
    TValEdit::resizeEvent(event);
}
