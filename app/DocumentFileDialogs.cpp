/*
 * Asks the user for file names through Qt's file dialogs and holds the dialog provider that
 * callers fetch. GetDocumentFileDialogs throws until SetDocumentFileDialogs has installed a
 * provider. A cancelled dialog returns false and leaves the caller's request or choice as it was.
 */
#include "app/DocumentFileDialogs.h"

#include "files/FileCommandHost.h"
#include "services/FormatNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

#include <stdexcept>

namespace {

// Not owned: whoever installs the provider must keep it alive until another one, or null, takes
// its place.
DocumentFileDialogs *installed = nullptr;

QString ToQString(const WideString &text)
{
    return QString::fromStdU16String(text);
}

const QString kDocumentFilter =
    QStringLiteral("Documents (*.rtf *.txt *.doc *.docx *.odt *.htm *.html);;All files (*)");

} // namespace

// Walks the savable formats by their filter index, which starts at 1, and returns the first whose
// extension equals that of the name. A name without an extension, or with one that no savable
// format uses, keeps the offered format.
int32_t SaveFormatOfName(const WideString &name, int32_t offered)
{
    const WideString extension = LowerFileExtension(name);
    for (int32_t index = 1; index <= SavableFormatCount; ++index) {
        const int32_t format = SavableFormatFromFilterIndex(index);
        if (!extension.empty() && DocFormatExtension(format) == extension)
            return format;
    }
    return offered;
}

bool QtDocumentFileDialogs::ChooseFilesToOpen(const WideString &folder, TOpenDialogChoice &choice)
{
    QFileDialog dialog(QApplication::activeWindow(), QObject::tr("Open"), ToQString(folder),
                       kDocumentFilter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The check box is added to the dialog's grid layout, which Qt's own dialog has and a native
    // one does not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The read-only choice sits below the dialog's own controls.
    auto *readOnly = new QCheckBox(QObject::tr("Open as &read-only"), &dialog);
    // The box goes into a new row below the last; the column span of -1 stretches it to the right
    // edge.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.Files.clear();
    for (const QString &file : dialog.selectedFiles())
        choice.Files.push_back(file.toStdU16String());
    choice.ReadOnly = readOnly->isChecked();
    return !choice.Files.empty();
}

bool QtDocumentFileDialogs::ChooseSaveName(TSaveDialogRequest &request)
{
    const QString title = request.Title.empty() ? QObject::tr("Save As") : ToQString(request.Title);
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                                      ToQString(request.FileName), kDocumentFilter);
    if (name.isEmpty())
        return false;
    request.FileName = name.toStdU16String();
    // The extension in the chosen name can replace the offered format, so this must follow the
    // update of FileName.
    request.Format = SaveFormatOfName(request.FileName, request.Format);
    return true;
}

bool QtDocumentFileDialogs::ChooseFile(const AnsiString &title, const WideString &start,
                                       WideString &chosen)
{
    const QString name = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString::fromStdString(title), ToQString(start));
    if (name.isEmpty())
        return false;
    chosen = name.toStdU16String();
    return true;
}

void SetDocumentFileDialogs(DocumentFileDialogs *dialogs)
{
    installed = dialogs;
}

DocumentFileDialogs &GetDocumentFileDialogs()
{
    if (installed == nullptr)
        throw std::logic_error("no file dialogs");
    return *installed;
}
