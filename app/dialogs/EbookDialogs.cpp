/*
 * Answers the eBook export's questions by handing each one to the shared file dialogs, the form's
 * view, the message box or the desktop. A cancelled file dialog comes back as an empty optional,
 * so the export can tell it from a chosen name.
 */
#include "app/dialogs/EbookDialogs.h"

#include "app/dialogs/DocumentFileDialogs.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "output/TEbookFormView.h"
#include "output/dialogs/TEbookForm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

std::optional<WideString> ProgramEbookUi::AskEbookFileName(TDoc &, const WideString &proposed)
{
    // The request carries the proposed name in and the chosen name out, so FileName is read back
    // only once ChooseSaveName has returned true.
    TSaveDialogRequest request;
    request.Title = u"Save Document As eBook...";
    request.FileName = proposed;
    request.Ebook = true;
    if (!GetDocumentFileDialogs().ChooseSaveName(request))
        return std::nullopt;
    return request.FileName;
}

std::optional<WideString> ProgramEbookUi::AskPictureFile()
{
    WideString chosen;
    if (!GetDocumentFileDialogs().ChooseFile("Open Picture", {}, chosen))
        return std::nullopt;
    return chosen;
}

bool ProgramEbookUi::RunEbookForm(TEbookForm &form)
{
    TEbookFormView view(form, QApplication::activeWindow());
    return view.exec() == QDialog::Accepted;
}

void ProgramEbookUi::ShowMessage(const UserMessage &message)
{
    ShowInfoMessage(FailureText(message));
}

bool ProgramEbookUi::OpenOnDesktop(const WideString &file)
{
    // The package was just written by the program itself; only the desktop opens it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(file)));
}
