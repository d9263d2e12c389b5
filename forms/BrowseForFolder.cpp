#include "forms/BrowseForFolder.h"

#include <QFileDialog>

namespace {

FolderBrowser installedBrowser = nullptr;

} // namespace

void InstallFolderBrowser(FolderBrowser browser)
{
    installedBrowser = browser;
}

WideString BrowseForFolder(QWidget *owner, const char *prompt, const WideString &start)
{
    if (installedBrowser)
        return installedBrowser(owner, prompt, start);
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, QString::fromUtf8(prompt),
        QString::fromUtf16(start.data(), static_cast<qsizetype>(start.size())),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    return chosen.toStdU16String();
}
