/*
 * Runs the cycle the format dialogs are built on: a change reaches the derived form's record,
 * Changed refills the controls from it, and the flag held during that fill stops Changed from
 * starting another. The derived constructor adds its pages, calls LayOut and then fills. OK is
 * checked by the derived form after the base has handled the button.
 */
#include "dialogs/format/TFormatDialogForm.h"

#include "dialogs/format/FormatDialogControls.h"
#include "foundation/ModalResult.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormatDialogForm::TFormatDialogForm(const char *title, int32_t helpContext, int &lastPage,
                                     QWidget *owner)
    : TStdDlgForm(owner), PageControl(new QTabWidget),
      DefaultBtn(new QPushButton(UiText("&Default..."))), CopyBtn(new QPushButton(UiText("Copy"))),
      PasteBtn(new QPushButton(UiText("Paste"))), lastPage_(lastPage)
{
    setWindowTitle(UiText(title));
    SetHelpContext(uint32_t(helpContext));
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { DefaultClick(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyClick(); });
    connect(PasteBtn, &QPushButton::clicked, this, [this] { PasteClick(); });
}

void TFormatDialogForm::LayOut(QWidget *extra, QWidget *moreButton)
{
    // Selecting the remembered page works only once the pages exist; QTabWidget ignores an index
    // it has no page for.
    PageControl->setCurrentIndex(lastPage_);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {DefaultBtn, CopyBtn, PasteBtn})
        buttons->addWidget(button);
    if (moreButton)
        buttons->addWidget(moreButton);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addWidget(PageControl);
    if (extra)
        column->addWidget(extra);
    column->addLayout(buttons);
    LeaveRoomForButtons(*column, *this);
}

void TFormatDialogForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!ValidateAll()) {
        // A failed check takes the OK back, so the dialog stays open on the user's entries.
        SetModalResult(mrNone);
        return;
    }
    // Reached only by an accepted OK; Cancel leaves the remembered page as it was.
    lastPage_ = PageControl->currentIndex();
}

void TFormatDialogForm::Changed()
{
    if (!filling_)
        Refill();
}

void TFormatDialogForm::Refill()
{
    filling_ = true;
    Fill();
    filling_ = false;
}
