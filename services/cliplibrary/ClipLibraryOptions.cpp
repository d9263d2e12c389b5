/*
 * Builds a modal dialog that shows the library's root path read-only, opens that folder on
 * request, and holds one check box. Choices are not gathered for a final confirmation: each click
 * on the box writes its bit straight into the shared options. Once the dialog ends, the Clip
 * Library page is marked for refresh, whatever was clicked.
 */
#include "services/cliplibrary/ClipLibraryOptions.h"

#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/FolderPaths.h"
#include "foundation/Shell.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/dialogs/ClipLibPageModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kClipLibraryOptionsHelp = 37200;

} // namespace

TOrganizeClipLibForm::TOrganizeClipLibForm(QWidget *owner)
    : TStdDlgForm(owner),
      LocatEdt(
          new QLineEdit(QString::fromStdU16String(ExcludeTrailingBackslash(ClipLibraryRoot())))),
      ViewBtn(new QPushButton(QStringLiteral("&View..."))),
      RplcChkBx(new QCheckBox(QStringLiteral("&Replace clip names As-You-Type")))
{
    setWindowTitle(QStringLiteral("Clip Library Options"));
    SetHelpContext(kClipLibraryOptionsHelp);
    // With nothing left to confirm or take back, Cancel is the one button kept, and it reads
    // "Close".
    DlgButtons()->SetButtonSet(DlgButtonBit(dbCancel));
    DlgButtons()->Rebuild();
    DlgButtons()->Button(dbCancel)->setText(QStringLiteral("Close"));
    LocatEdt->setReadOnly(true);
    // The width is measured from the path itself, with 16 extra pixels for the frame and inner
    // margins.
    LocatEdt->setMinimumWidth(LocatEdt->fontMetrics().horizontalAdvance(LocatEdt->text()) + 16);
    RplcChkBx->setChecked((GetOptionsHolder().ClipLib.Flags & kClipFlagReplaceNames) != 0);
    auto *location = new QHBoxLayout;
    location->addWidget(LocatEdt, 1);
    location->addWidget(ViewBtn);
    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(QStringLiteral("Location:")));
    layout->addLayout(location);
    layout->addWidget(RplcChkBx);
    SetStdDialogLayout(*this, layout);
    QObject::connect(ViewBtn, &QPushButton::clicked, this, [this] { ViewBtnClick(); });
    QObject::connect(RplcChkBx, &QCheckBox::clicked, this, [this] { RplcClick(); });
}

void TOrganizeClipLibForm::ViewBtnClick()
{
    // The path is fetched again because the edit box holds it without the trailing separator. The
    // folder has to exist before the file manager is asked to open it.
    const WideString root = ClipLibraryRoot();
    ForceFolders(root);
    ShellOpen(root);
}

void TOrganizeClipLibForm::RplcClick()
{
    int32_t &flags = GetOptionsHolder().ClipLib.Flags;
    // The reference points into the options holder, so the assignment changes the live setting;
    // the other bits of the word keep their values.
    flags = RplcChkBx->isChecked() ? flags | kClipFlagReplaceNames : flags & ~kClipFlagReplaceNames;
}

void ShowClipLibraryOptionsDialog()
{
    TOrganizeClipLibForm form;
    form.exec();
    MarkClipLibraryChanged();
}
