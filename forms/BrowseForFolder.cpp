#include "forms/BrowseForFolder.h"

#include <QFileDialog>

WideString BrowseForFolder(QWidget *owner, const char *prompt, const WideString &start)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, QString::fromUtf8(prompt),
        QString::fromUtf16(start.data(), static_cast<qsizetype>(start.size())),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    return chosen.toStdU16String();
}
