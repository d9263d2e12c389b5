/*
 * Builds and runs the modal pop-up in which a digit marks or frees a navigation destination.
 * Clicks and digit keys both end in Choose, which passes the digit to ChooseFastNavDestination and
 * then either closes the form or refreshes it. The form keeps no copy of which digits are in use:
 * colours are looked up while painting, and tooltips are rebuilt by UpdateHints.
 */
#include "docwindow/keys/TFastNavForm.h"

#include "docwindow/keys/FastNavigation.h"
#include "forms/GuiPalette.h"
#include "foundation/UIFontScale.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr uint32_t kHelpContext = 37800;
constexpr int kButtonSize = 40;
constexpr int kMargin = 8;
constexpr int kDigits = 10;
constexpr uint32_t kUsedColor = 0xDEC4B0; // light steel blue, as a colour reference
constexpr uint32_t kFreeColor = 0xCDFAFF; // light yellow
constexpr int kDigitPoints = 16;
// "General" "Flags": documents are named by their full path.
constexpr int32_t kGeneralFlagFullPath = 0x08000000;
constexpr const char *kExplanation =
    "Press a digit key or click a button below to mark the current document location as a "
    "destination for fast navigation. You could then navigate to that location by pressing "
    "Ctrl and the associated digit key (Ctrl+1, Ctrl+2, and so on).\n\nTo exclude a "
    "previously marked location from fast navigation, press the corresponding digit key or "
    "click a blue-colored button below.";

int DigitOfButton(int index)
{
    // Follows the keyboard row: indexes 0 to 8 give digits 1 to 9, and index 9 gives 10 % 10 = 0.
    return (index + 1) % kDigits;
}

class DigitButton : public QAbstractButton
{
public:
    DigitButton(int digit, QWidget *parent) : QAbstractButton(parent), digit_(digit)
    {
        setText(QString::number(digit));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(),
                         QColorFromRef(FastNavDestinationUsed(digit_) ? kUsedColor : kFreeColor));
        QFont font = painter.font();
        font.setBold(true);
        font.setPointSize(kDigitPoints);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    int digit_;
};

} // namespace

TFastNavForm::TFastNavForm(TDoc *active, QWidget *owner)
    : TFormEx(owner), Label(new QLabel(QString::fromUtf8(kExplanation), this)), active_(active)
{
    setWindowTitle(QString::fromUtf8("Fast Navigation"));
    SetHelpContext(kHelpContext);
    const int b = ScaleByUIFont(kButtonSize);
    const int m = ScaleByUIFont(kMargin);
    // Thirteen margins are two at each side and nine gaps between ten buttons. Unscaled that is 13
    // * 8 + 10 * 40 = 504; the last button ends at 488, leaving 16.
    const int width = 13 * m + kDigits * b;
    const int height = 5 * b;
    setFixedSize(width, height);
    Label->setWordWrap(true);
    Label->setGeometry(2 * m, 2 * m, width - 4 * m, b * 24 / 10);
    for (int i = 0; i < kDigits; ++i) {
        auto *button = new DigitButton(DigitOfButton(i), this);
        button->setGeometry(2 * m + i * (m + b), height - b * 18 / 10, b, b);
        connect(button, &QAbstractButton::clicked, this, [this, i] { Choose(DigitOfButton(i)); });
        buttons_[i] = button;
    }
    UpdateHints();
}

QAbstractButton *TFastNavForm::Button(int32_t digit) const
{
    // Inverse of DigitOfButton, for digits 0 to 9: digit 1 gives 10 % 10 = 0, digit 0 gives 9.
    // Adding 9 rather than subtracting 1 keeps digit 0 from giving a negative index.
    return buttons_[(digit + kDigits - 1) % kDigits];
}

void TFastNavForm::UpdateHints()
{
    const bool fullPath = (GetOptionsHolder().General.Flags & kGeneralFlagFullPath) != 0;
    for (int32_t digit = 0; digit < kDigits; ++digit) {
        const AnsiString hint = FastNavDestinationHint(digit, fullPath);
        // Carriage returns become newlines, which Qt shows as line breaks in a plain-text tooltip.
        Button(digit)->setToolTip(QString::fromUtf8(hint).replace('\r', '\n'));
    }
}

void TFastNavForm::Choose(int32_t digit)
{
    // True closes the form with result 1. Otherwise it stays open, and hints and colours must be
    // refreshed because the digit's state may have changed.
    if (ChooseFastNavDestination(digit, active_)) {
        SetModalResult(1);
        return;
    }
    UpdateHints();
    update();
    for (QAbstractButton *button : buttons_)
        button->update();
}

void TFastNavForm::keyPressEvent(QKeyEvent *event)
{
    // Digits with Ctrl or Alt go to the base class instead of choosing a destination.
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Choose(event->key() - Qt::Key_0);
        return;
    }
    TFormEx::keyPressEvent(event); // Esc closes
}

void ShowFastNavigation(TDoc *active)
{
    TFastNavForm form(active);
    form.exec();
}
