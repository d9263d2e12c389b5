/*
 * Serves the web-page export with the program's own file dialogs, form view and message boxes. A
 * cancelled file dialog comes back as nullopt, which the caller can tell apart from a chosen name.
 */
#include "app/dialogs/WebPageDialogs.h"

#include "app/dialogs/DocumentFileDialogs.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "output/SaveAsWebFormView.h"
#include "output/dialogs/TSaveAsWebForm.h"

#include <QApplication>

std::optional<WideString> ProgramWebPageUi::AskWebPageFileName(TDoc &, const WideString &proposed)
{
    TSaveDialogRequest request;
    request.Title = u"Save Document As Web Page...";
    request.FileName = proposed;
    request.WebPage = true;
    // The request works both ways: it carries the proposed name in and holds the chosen one
    // afterwards.
    if (!GetDocumentFileDialogs().ChooseSaveName(request))
        return std::nullopt;
    return request.FileName;
}

std::optional<WideString> ProgramWebPageUi::AskPictureFile(const WideString &start)
{
    WideString chosen;
    if (!GetDocumentFileDialogs().ChooseFile("Open Picture", start, chosen))
        return std::nullopt;
    return chosen;
}

bool ProgramWebPageUi::RunSaveAsWebForm(TSaveAsWebForm &form)
{
    // The view is gone on return, but the form belongs to the caller and remains.
    TSaveAsWebFormView view(form, QApplication::activeWindow());
    return view.exec() == QDialog::Accepted;
}

void ProgramWebPageUi::ShowError(const UserMessage &message)
{
    ShowErrorMessage(FailureText(message));
}

LinkOpeningServices ProgramWebPageUi::Desktop()
{
    // Only the confirmation is replaced; the other services stay those of the desktop.
    LinkOpeningServices services = DesktopLinkOpening();
    // The page was just written by the program itself: it opens in the browser.
    services.confirm = [](const UserMessage &) { return true; };
    return services;
}
