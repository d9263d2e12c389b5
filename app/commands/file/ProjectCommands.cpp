/*
 * Runs the document project commands on the dispatcher, whose project path is the shared state: an
 * empty path means that no project is open. Creating a project closes the current one first, which
 * may ask, save and be cancelled, and then sets the new path. Opening hands the chosen file to the
 * dispatcher, and saving stores the documents before the project.
 */
#include "app/commands/file/ProjectCommands.h"

#include "app/commands/file/FileCommands.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

constexpr const char16_t *kNewProjectName = u"New project.qdpr";
constexpr const char *kCloseWithoutDocuments =
    "Would you like to close the active document project \"%s\"?";
constexpr const char *kSaveBeforeClosing =
    "Would you like to save the active document project \"%s\" before closing?";

// The project's file name without folder and extension.
AnsiString ProjectName(const WideString &path)
{
    const WideString name = ExtractFileName(path);
    return platform::WideToUtf8(name.substr(0, name.size() - FileExtension(name).size()));
}

// The project is written after the documents; when SaveAllDocuments gives false, SaveProject is
// not called.
bool SaveProjectWithDocuments()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    return SaveAllDocuments() && dispatcher.SaveProject(dispatcher.ProjectPath());
}

// Closes the project after asking whether to save it; false when cancelled or a save failed.
bool CloseProject(bool closeDocuments)
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    // Without a project there is nothing to ask, and true lets NewProject go on; the documents
    // stay open even when closeDocuments is set.
    if (dispatcher.ProjectPath().empty())
        return true;
    const int32_t answer =
        ShowMessageBoxFmt(kSaveBeforeClosing, ProjectName(dispatcher.ProjectPath()), mtConfirmation,
                          mbSetYesNoCancel);
    if (answer != mrYes && answer != mrNo)
        return false;
    if (answer == mrYes && !SaveProjectWithDocuments())
        return false;
    // The path is cleared before the documents close, so the dispatcher holds no project path when
    // their closing starts.
    dispatcher.SetProjectPath(WideString());
    if (closeDocuments)
        CloseAllDocumentsAfterQuery();
    return true;
}

void NewProject()
{
    WideString name = kNewProjectName;
    // The name is chosen before the old project is touched, so leaving the dialog changes nothing.
    if (!GetDocumentFileDialogs().ChooseProjectName(true, name) || !CloseProject(true))
        return;
    GetDocDispatcher().SetProjectPath(name);
}

void OpenProjectFile()
{
    WideString name;
    if (GetDocumentFileDialogs().ChooseProjectName(false, name))
        GetDocDispatcher().OpenFile(name);
}

void SaveProjectAs()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    WideString name = dispatcher.ProjectPath();
    if (!GetDocumentFileDialogs().ChooseProjectName(true, name) ||
        platform::EqualIgnoreCase(name, dispatcher.ProjectPath()))
        return;
    // The path has to change first, because SaveProjectWithDocuments writes to the dispatcher's
    // current path.
    dispatcher.SetProjectPath(name);
    SaveProjectWithDocuments();
}

} // namespace

void OfferProjectClose()
{
    const WideString project = GetOpenProjectPath();
    if (project.empty() || GetDocDispatcher().DocumentCount() > 0)
        return;
    // Yes leads on to CloseProject, which asks separately about saving and can still be cancelled
    // there.
    if (ShowMessageBoxFmt(kCloseWithoutDocuments, ProjectName(project), mtConfirmation,
                          mbSetYesNo) == mrYes)
        CloseProject(true);
}

bool ProjectCommandCarried(TCommandId id)
{
    // A range test: it relies on the project command ids being consecutive between these two.
    return id >= kCmdNewDocumentProject && id <= kCmdCloseDocumentProjectButLeaveDocumentsOpen;
}

bool ExecuteProjectCommand(TCommandId id)
{
    switch (id) {
    case kCmdNewDocumentProject:
        NewProject();
        return true;
    case kCmdOpenDocumentProject:
        OpenProjectFile();
        return true;
    case kCmdSaveDocumentProject:
        SaveProjectWithDocuments();
        return true;
    case kCmdSaveDocumentProjectAs:
        SaveProjectAs();
        return true;
    case kCmdCloseDocumentProject:
    case kCmdCloseDocumentProjectButLeaveDocumentsOpen:
        CloseProject(id == kCmdCloseDocumentProject);
        return true;
    default:
        return false;
    }
}
