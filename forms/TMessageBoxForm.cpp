/*
 * Builds a message box window from a model and turns what the user does back into a modal result.
 * The constructor measures the text, the icon and the check box in pixels, hands the measures to
 * the model's Layout and places the child widgets at the rectangles it returns. Clicks, Esc and
 * closing each ask the model for the answer and end the dialog through done. ShowMessageBoxForm is
 * the way in: it makes the form, runs it modally and returns the value given to done.
 */
#include "forms/TMessageBoxForm.h"

#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace {

// "&" is an accelerator prefix, which is why the model doubled every literal one.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic;

// The text is drawn with the very flags it was measured with, so it fits its block.
class MessageText : public QWidget
{
public:
    MessageText(const QString &text, QWidget *parent) : QWidget(parent), text_(text) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect(), kTextFlags, text_);
    }

private:
    QString text_;
};

QRect ToQRect(const TRect &r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

QString ToQString(const AnsiString &text)
{
    return QString::fromStdString(text);
}

// The dialog metrics at 96 DPI: margin, vertical spacing, button height and gap.
TMessageBoxMeasures DialogMetrics(int32_t dpi)
{
    TMessageBoxMeasures m;
    // Multiplying before dividing keeps the integer result close: at 120 DPI the margin is 12 *
    // 120 / 96 = 15 and the button height 23 * 120 / 96 = 28, cut from 28.75.
    m.margin = 12 * dpi / 96;
    m.vertSpacing = 12 * dpi / 96;
    m.buttonHeight = 23 * dpi / 96;
    m.buttonGap = 6 * dpi / 96;
    return m;
}

QStyle::StandardPixmap KindIcon(uint8_t kind)
{
    // The kind is the index, so the order of this table must follow the kind values and only 0 to
    // 3 may be passed. AddIcon calls this only with a non-zero icon size.
    static constexpr QStyle::StandardPixmap icons[] = {
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
    return icons[kind];
}

QWidget *OwnerWindow()
{
    // An open modal dialog comes first as the owner, so that a box raised from it stays above it.
    // Without one the active window is taken, which may be null and then gives a box with no
    // parent.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

TMessageBoxForm::TMessageBoxForm(TMessageBoxModel &model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model_(model)
{
    setWindowTitle(ToQString(model.Caption()));
    QScreen *screen = QGuiApplication::primaryScreen();
    int32_t dpi = qRound(screen->logicalDotsPerInch());

    TMessageBoxMeasures m = DialogMetrics(dpi);
    m.buttonWidth = model.ButtonWidth(dpi);
    QString text = ToQString(model.DisplayText());
    int32_t maxWidth = TMessageBoxModel::MaxTextWidth(dpi, screen->geometry().width());
    // The height is practically unlimited, so only maxWidth limits the text, and the rectangle
    // that comes back is the size of the wrapped block.
    QRect textRect =
        fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0x3FFFFFFF), kTextFlags, text);
    m.textWidth = textRect.width();
    m.textHeight = textRect.height();
    if (model.Kind() <= mtConfirmation)
        m.iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    if (model.HasCheckBox()) {
        checkBox_ = new QCheckBox(ToQString(model.CheckBoxCaption()), this);
        m.checkBoxWidth = checkBox_->sizeHint().width();
        m.checkBoxHeight = checkBox_->sizeHint().height();
    }
    // The hint's height depends on its width because its label wraps, and its width comes from the
    // layout. So this first pass yields the width, and with a hint a second pass takes in the
    // measured height and replaces this result.
    TMessageBoxLayout layout = model.Layout(m);
    if (model.HasHint()) {
        hint_ = new QFrame(this);
        hint_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto *label = new QLabel(ToQString(model.HintText()), hint_);
        label->setWordWrap(true);
        (new QVBoxLayout(hint_))->addWidget(label);
        m.hintHeight = hint_->heightForWidth(layout.hint.Width());
        layout = model.Layout(m);
        hint_->setGeometry(ToQRect(layout.hint));
        // The box opens without the hint; the height it needs is kept aside for ShowHint to add.
        hint_->hide();
        hintExtraHeight_ = layout.hintExtraHeight;
    }

    AddIcon(layout, m.iconSize);
    (new MessageText(text, this))->setGeometry(ToQRect(layout.text));
    AddButtons(layout);
    AddCheckBox(layout);
    setFixedSize(layout.clientWidth, layout.clientHeight);
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

QAbstractButton *TMessageBoxForm::Button(int32_t button) const
{
    auto it = buttons_.find(button);
    return it == buttons_.end() ? nullptr : it->second;
}

void TMessageBoxForm::AddIcon(const TMessageBoxLayout &layout, int32_t iconSize)
{
    if (iconSize == 0)
        return;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(KindIcon(model_.Kind()), nullptr, this).pixmap(iconSize));
    icon->setGeometry(ToQRect(layout.icon));
}

void TMessageBoxForm::AddButtons(const TMessageBoxLayout &layout)
{
    // The model's button order and layout.buttons run in parallel: rectangle i belongs to
    // order[i].
    const std::vector<int32_t> &order = model_.Buttons();
    for (size_t i = 0; i < order.size(); ++i) {
        int32_t bit = order[i];
        auto *button = new QPushButton(ToQString(model_.ButtonCaption(bit)), this);
        button->setGeometry(ToQRect(layout.buttons[i]));
        connect(button, &QPushButton::clicked, this, [this, bit] {
            // A result of mrNone leaves the box open after the click.
            int32_t result = model_.Click(bit, checkBox_ != nullptr && checkBox_->isChecked());
            if (result != mrNone)
                done(result);
        });
        buttons_[bit] = button;
    }
    // Must follow the loop, which fills buttons_. The cast holds because the map receives nothing
    // but the QPushButtons made above, and a default that is not in the set gives null and is
    // passed over.
    if (auto *button = static_cast<QPushButton *>(Button(model_.DefaultButton()))) {
        button->setDefault(true);
        button->setFocus();
    }
}

void TMessageBoxForm::AddCheckBox(const TMessageBoxLayout &layout)
{
    if (checkBox_ == nullptr)
        return;
    checkBox_->setGeometry(ToQRect(layout.checkBox));
    if (hint_ != nullptr)
        connect(checkBox_, &QCheckBox::toggled, this, &TMessageBoxForm::ShowHint);
}

void TMessageBoxForm::ShowHint(bool show)
{
    hint_->setVisible(show);
    // The same amount is added and taken away, so showing and hiding the hint returns to the first
    // height: 200 with 40 extra goes to 240 and back to 200.
    setFixedHeight(height() + (show ? hintExtraHeight_ : -hintExtraHeight_));
    QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // Growing downwards can push the frame below the work area. The box then moves up by just the
    // excess: a frame bottom of 1050 over a work area bottom of 1039 moves it by 11.
    int32_t overflow = frameGeometry().bottom() - workArea.bottom();
    if (show && overflow > 0)
        move(x(), y() - overflow);
}

void TMessageBoxForm::keyPressEvent(QKeyEvent *event)
{
    // A plain Esc must not reach QDialog, which would call reject and so answer with the model's
    // CloseResult instead of its Escape.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc presses the Esc button and is never remembered as a default answer; a set
    // without one ignores it.
    if (std::optional<int32_t> result = model_.Escape())
        done(*result);
}

void TMessageBoxForm::reject()
{
    // QDialog passes the closing of its window through reject, so the title bar's close button
    // also gets the model's answer here.
    done(model_.CloseResult());
}

std::optional<int32_t> ShowMessageBoxForm(TMessageBoxModel &model)
{
    // Widgets need a QApplication; with a bare core application, or none, the cast gives null.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr ||
        QCoreApplication::closingDown())
        return std::nullopt;
    std::unique_ptr<TMessageBoxForm> form;
    try {
        form = std::make_unique<TMessageBoxForm>(model, OwnerWindow());
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return form->exec();
}
