/*
 * Runs a small modal dialog that edits a copy of a drop cap choice. The controls' handlers write
 * straight into choice_, and UpdateControls pushes it back into the controls with updating_ set,
 * so that the line and distance handlers do not take a programmatic change for the user's. A value
 * marked mixed shows as blank, and its mark is dropped once the user gives a new one. The caller's
 * choice is overwritten only when the dialog ends with OK.
 */
#include "dialogs/format/TDropCapForm.h"

#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/ModalResult.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr const char *kPositionTexts[] = {"&None", "&Dropped", "In &margin"};
constexpr const char *kCurrentFont = "(current font)";

} // namespace

TDropCapForm::TDropCapForm(const DropCapChoice &choice, QWidget *owner)
    : TFormEx(owner), choice_(choice)
{
    setWindowTitle("Drop Cap");
    setFixedSize(400, 230);
    for (size_t i = 0; i < PositionBtns.size(); ++i) {
        PositionBtns[i] = new QPushButton(kPositionTexts[i], this);
        PositionBtns[i]->setCheckable(true);
        PositionBtns[i]->setGeometry(10 + static_cast<int>(i) * 95, 10, 90, 60);
        // The buttons are checkable but share no group, so UpdateControls must follow the click:
        // it releases the other two, and presses the clicked one again when a second click has
        // released it.
        connect(PositionBtns[i], &QPushButton::clicked, this, [this, i] {
            choice_.Record.Position = static_cast<uint8_t>(i);
            choice_.PositionMixed = false;
            UpdateControls();
        });
    }
    LinesEdt = new QSpinBox(this);
    // Zero is no real line count. As the minimum it brings up the special text, which stands for
    // mixed, and the handler below ignores it.
    LinesEdt->setRange(0, kMaxDropCapLines);
    LinesEdt->setSpecialValueText(" "); // several drop caps that differ
    LinesEdt->setGeometry(150, 86, 70, 24);
    auto *linesLbl = new QLabel("&Lines to drop:", this);
    linesLbl->move(10, 90);
    linesLbl->setBuddy(LinesEdt);
    DistanceEdt = new TUpDownEdit(this);
    DistanceEdt->Rules().Min = 0;
    DistanceEdt->Rules().Max = TwipsToUnitHundredths(kMaxDropCapDistance);
    DistanceEdt->SetUnitTail();
    DistanceEdt->setGeometry(150, 118, 70, 22);
    auto *distanceLbl = new QLabel("Dis&tance from text:", this);
    distanceLbl->move(10, 121);
    distanceLbl->setBuddy(DistanceEdt);
    FontBox = new QComboBox(this);
    FontBox->setGeometry(150, 150, 240, 24);
    FontBox->addItem(kCurrentFont);
    FontBox->addItems(QFontDatabase::families());
    auto *fontLbl = new QLabel("&Font:", this);
    fontLbl->move(10, 154);
    fontLbl->setBuddy(FontBox);
    // findText gives -1 for a font that is not in the list, and the box then falls back to row 0.
    // The handler is not connected yet, so choice_.Font keeps its name until another row is
    // chosen.
    const int font =
        choice_.Font.empty() ? 0 : FontBox->findText(QString::fromStdU16String(choice_.Font));
    FontBox->setCurrentIndex(font >= 0 ? font : 0);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(210, 194, 85, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(305, 194, 85, 26);

    connect(LinesEdt, &QSpinBox::valueChanged, this, [this](int value) {
        if (updating_ || value < 1)
            return;
        choice_.Record.Lines = static_cast<uint8_t>(value);
        choice_.LinesMixed = false;
    });
    DistanceEdt->OnValChange = [this] {
        // Empty or invalid text leaves the last good distance and the mixed mark as they were.
        if (updating_ || !DistanceEdt->IsValid() || DistanceEdt->text().isEmpty())
            return;
        choice_.Record.Distance = static_cast<int16_t>(DistanceEdt->GetMeasure());
        choice_.DistanceMixed = false;
    };
    connect(FontBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Row 0 is a caption, not a font name, so it gives an empty string, as does -1 for no row.
        choice_.Font = index <= 0 ? WideString() : FontBox->itemText(index).toStdU16String();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (DistanceEdt->ValidateOrBlank())
            SetModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    UpdateControls();
}

void TDropCapForm::UpdateControls()
{
    updating_ = true;
    for (size_t i = 0; i < PositionBtns.size(); ++i)
        PositionBtns[i]->setChecked(!choice_.PositionMixed && choice_.Record.Position == i);
    // A mixed position counts as on, so the lines, distance and font stay editable.
    const bool on = choice_.PositionMixed || choice_.Record.Position != kDropCapNone;
    LinesEdt->setValue(choice_.LinesMixed ? 0 : choice_.Record.Lines);
    DistanceEdt->SetBlank(choice_.DistanceMixed);
    if (!choice_.DistanceMixed)
        DistanceEdt->SetMeasure(choice_.Record.Distance);
    for (QWidget *w : {static_cast<QWidget *>(LinesEdt), static_cast<QWidget *>(DistanceEdt),
                       static_cast<QWidget *>(FontBox)})
        w->setEnabled(on);
    updating_ = false;
}

bool ShowDropCapDialog(DropCapChoice &choice)
{
    TDropCapForm form(choice);
    if (form.exec() != mrOk)
        return false;
    choice = form.Choice();
    return true;
}
