/*
 * Lets the user pick a number style and either continue the numbering or start it at a given
 * value. The two radio buttons and the spin box are kept in step by small handlers, with updating_
 * marking values set by code. Numbering() turns the widgets back into a record, and
 * ShowPageNumberFormatDialog reports whether that record differs from the one it was given.
 */
#include "dialogs/page/TPgnFmtForm.h"

#include "document/fields/FieldCodes.h"
#include "foundation/ModalResult.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// Each number is followed by a comma and a space, so the dots fit on directly: plain digits give
// "1, 2, 3, 4, 5, 6, 7, ...".
WideString PageNumberStyleSample(TNumberFormat style)
{
    WideString sample;
    for (int32_t n = 1; n <= 7; ++n)
        sample += FormatNumberByNumberingType(n, style) + u", ";
    return sample + u"...";
}

TPgnFmtForm::TPgnFmtForm(const TPageNumbering &numbering, QWidget *owner) : TFormEx(owner)
{
    setWindowTitle("Page Numbering Format");
    setFixedSize(400, 150);
    auto *formatLbl = new QLabel("Default &format:", this);
    formatLbl->move(10, 14);
    FormatBox = new QComboBox(this);
    FormatBox->setGeometry(120, 10, 170, 24);
    // Styles are added in numeric order, so the box index is the style itself. A style outside the
    // range is shown as the first one.
    for (TNumberFormat style = 0; style < kPageNumberStyleCount; ++style)
        FormatBox->addItem(QString::fromStdU16String(PageNumberStyleSample(style)));
    FormatBox->setCurrentIndex(
        numbering.Style >= 0 && numbering.Style < kPageNumberStyleCount ? numbering.Style : 0);
    formatLbl->setBuddy(FormatBox);
    ContinueBtn = new QRadioButton("&Continue from previous section", this);
    ContinueBtn->move(10, 50);
    StartAtBtn = new QRadioButton("Start &at:", this);
    StartAtBtn->move(10, 80);
    StartEdt = new QSpinBox(this);
    StartEdt->setRange(0, kMaxPageNumberStart);
    StartEdt->setGeometry(120, 78, 80, 24);
    // Qt shows this text in place of the number when the value is at its minimum, here 0.
    StartEdt->setSpecialValueText(" "); // blank while continuing
    // A negative start means continue. It cannot be shown in a range that begins at 0, so the box
    // gets 0 instead.
    const bool continuing = numbering.Start < 0;
    ContinueBtn->setChecked(continuing);
    StartAtBtn->setChecked(!continuing);
    StartEdt->setValue(continuing ? 0 : numbering.Start);
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(305, 10, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(305, 40, 85, 26);

    connect(ContinueBtn, &QRadioButton::clicked, this, [this] {
        updating_ = true;
        StartEdt->setValue(0);
        updating_ = false;
    });
    connect(StartAtBtn, &QRadioButton::clicked, this, [this] {
        updating_ = true;
        // A blank box starts at 1, while a number already there, such as 5, is kept.
        if (StartEdt->value() == 0)
            StartEdt->setValue(1);
        updating_ = false;
        StartEdt->setFocus();
    });
    // Typing a number while Continue is selected switches to Start at. Checking the button from
    // code sends no clicked signal, so the handler above does not run.
    connect(StartEdt, &QSpinBox::valueChanged, this, [this](int value) {
        if (!updating_ && value > 0)
            StartAtBtn->setChecked(true);
    });
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TPageNumbering TPgnFmtForm::Numbering() const
{
    TPageNumbering numbering;
    numbering.Style = FormatBox->currentIndex();
    numbering.Start = ContinueBtn->isChecked() ? kContinuePageNumbers : StartEdt->value();
    return numbering;
}

bool ShowPageNumberFormatDialog(TPageNumbering &numbering)
{
    TPgnFmtForm form(numbering);
    if (form.exec() != mrOk)
        return false;
    const TPageNumbering chosen = form.Numbering();
    // OK without a change returns false just like Cancel, so true means there is something to
    // apply. A record that came in with a style out of range counts as changed, because the box
    // had replaced it with 0.
    if (chosen.Style == numbering.Style && chosen.Start == numbering.Start)
        return false;
    numbering = chosen;
    return true;
}
