/*
 * Asks the user for a folder through the FolderBrowser that the slot holds, with a plain Qt dialog
 * given to the slot's definition.
 */
#include "forms/BrowseForFolder.h"

#include "platform/ServiceSlotDefinition.h"

#include <QFileDialog>

namespace {

class PlainFolderDialog final : public FolderBrowser
{
public:
    WideString Browse(QWidget *owner, const char *prompt, const WideString &start) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(
            owner, QString::fromUtf8(prompt),
            QString::fromUtf16(start.data(), static_cast<qsizetype>(start.size())),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // Qt returns a null string when the user cancels, so the result is then empty.
        return chosen.toStdU16String();
    }
};

PlainFolderDialog plainDialog;

} // namespace

QM_OPTIONAL_SLOT(FolderBrowser, FolderBrowserSlot, "folder browser", plainDialog)

WideString BrowseForFolder(QWidget *owner, const char *prompt, const WideString &start)
{
    return FolderBrowserSlot().Get().Browse(owner, prompt, start);
}
