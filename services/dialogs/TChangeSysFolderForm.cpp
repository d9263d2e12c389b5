/*
 * Asks what to do with the files of a folder that is being replaced: leave, copy or move them, and
 * whether to overwrite. The constructor shows the caller's values, and
 * ShowChangeSystemFolderDialog hands back the new ones after OK.
 */
#include "services/dialogs/TChangeSysFolderForm.h"

#include "forms/StdDialogLayout.h"
#include "foundation/ModalResult.h"
#include "services/dialogs/BackupFilesModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr char kExplanation[] =
    "The current folder holds files. They can be left where they are, copied to the new "
    "folder, or moved to it.";

} // namespace

TChangeSysFolderForm::TChangeSysFolderForm(int32_t choice, bool overwrite, const char *caption,
                                           QWidget *owner)
    : TStdDlgForm(owner),
      IgnoreRadBtn(new QRadioButton(QString::fromUtf8("&Ignore files from the current folder"))),
      CopyRadBtn(new QRadioButton(QString::fromUtf8("&Copy files to the new folder"))),
      MoveRadBtn(new QRadioButton(QString::fromUtf8("&Move files to the new folder"))),
      OverwriteChkBx(
          new QCheckBox(QString::fromUtf8("Over&write files in the new folder (if any)")))
{
    setWindowTitle(QString::fromUtf8(caption));
    auto *text = new QLabel(QString::fromUtf8(kExplanation));
    // Wrapping keeps the long explanation from stretching the dialog to a single line's width.
    text->setWordWrap(true);
    (choice == fcCopy   ? CopyRadBtn
     : choice == fcMove ? MoveRadBtn
                        : IgnoreRadBtn)
        ->setChecked(true);
    OverwriteChkBx->setChecked(overwrite);
    auto *layout = new QVBoxLayout;
    layout->addWidget(text);
    layout->addWidget(IgnoreRadBtn);
    layout->addWidget(CopyRadBtn);
    layout->addWidget(MoveRadBtn);
    layout->addWidget(OverwriteChkBx);
    SetStdDialogLayout(*this, layout);
    // Sets the overwrite box for the initial choice, since the signal is connected only
    // afterwards.
    ControlChange();
    // Radio buttons with one parent exclude each other, so going to or from Ignore toggles this
    // button. Switching between Copy and Move does not matter to the overwrite box.
    connect(IgnoreRadBtn, &QRadioButton::toggled, this, [this] { ControlChange(); });
}

int32_t TChangeSysFolderForm::Choice() const
{
    return CopyRadBtn->isChecked() ? fcCopy : MoveRadBtn->isChecked() ? fcMove : fcIgnore;
}

void TChangeSysFolderForm::ControlChange()
{
    // Disabling keeps the tick, so overwrite can come back true together with fcIgnore.
    OverwriteChkBx->setEnabled(!IgnoreRadBtn->isChecked());
}

bool ShowChangeSystemFolderDialog(int32_t &choice, bool &overwrite, const char *caption)
{
    TChangeSysFolderForm form(choice, overwrite, caption);
    // Both references keep the caller's values unless the dialog ends with OK.
    if (form.exec() != mrOk)
        return false;
    choice = form.Choice();
    overwrite = form.OverwriteChkBx->isChecked();
    return true;
}
