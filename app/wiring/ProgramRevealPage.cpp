/*
 * Builds the two side pages and fills their hooks, through which they reach commands, message
 * boxes, dialogs and the document window. No hook captures anything: the main form and the
 * interface updates are looked up at each call, so a page holds no pointer to them that could go
 * stale.
 */
#include "app/wiring/ProgramRevealPage.h"

#include "app/core/TCommandManager.h"
#include "app/dialogs/LanguageDialogs.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "dialogs/board/TRevealPanel.h"
#include "dialogs/board/TSectionPanel.h"
#include "document/InterfaceUpdates.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"

#include <QCursor>
#include <QMenu>

QWidget *CreateRevealPage(QWidget *host)
{
    auto *page = new TRevealPanel(host);
    page->Model.ChooseLanguage = [](int32_t &language) {
        return ChooseLanguageDialog(language, 0, QStringLiteral("Language"));
    };
    page->Model.ExecuteCommand = [](int32_t command) { ExecuteCommand(command); };
    page->FocusDocument = [] {
        // Either the main form or an active document window may be absent, and then the focus
        // stays where it is.
        if (TMainForm *form = GetMainForm(); form && form->ActiveDocumentWindow())
            form->ActiveDocumentWindow()->setFocus();
    };
    page->RequestUpdate = [] { GetInterfaceUpdates().RequestUIUpdate(); };
    page->ShowMessage = [](const QString &text) {
        ShowMessageBox(text.toStdString(), mtInformation, mbSetOK);
    };
    return page;
}

QWidget *CreateSectionsPage(QWidget *host)
{
    auto *page = new TSectionPanel(host);
    page->Model.ExecuteCommand = [](int32_t command) { ExecuteCommand(command); };
    page->Model.Ask = [](const QString &question) {
        // Only Yes counts as consent; every other result of the box gives false.
        return ShowMessageBox(question.toStdString(), mtConfirmation, mbSetYesNo) == mrYes;
    };
    page->RequestUpdate = [] { GetInterfaceUpdates().RequestUIUpdate(); };
    page->Model.Inform = [](const QString &message) {
        ShowMessageBox(message.toStdString(), mtInformation, mbSetOK);
    };
    page->Model.ShowBreakMenu = [] {
        // The menu lives on the stack, which works because exec returns only after the menu has
        // closed.
        QMenu menu;
        FillDropDownMenu(menu, kCmdChangeSectionBreakType, {});
        menu.exec(QCursor::pos());
    };
    return page;
}
