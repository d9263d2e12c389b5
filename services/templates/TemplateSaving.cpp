/*
 * Repeats the save dialog until the user cancels or names a file in the Templates folder that no
 * other open document claims, then writes a copy there.
 */
#include "services/templates/TemplateSaving.h"

#include "document/TDoc.h"
#include "files/CopyCommands.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "files/SaveFormatCheck.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "platform/StringCompare.h"
#include "services/templates/Templates.h"

namespace {

constexpr char16_t kSaveAsTemplateTitle[] = u"Save Document As Template";

} // namespace

uint8_t FileSaveAsTemplate(TDoc &doc)
{
    if (!CreateTemplatesFolder()) {
        ShowFileErrorMessage(GetTemplatesFolder(), feCreateFolder);
        return kFileNotCreated;
    }
    const WideString folder = GetTemplatesFolder();
    FileCommandHost &host = GetFileCommandHost();
    const int32_t format = DefDocTemplates().DefDocFmt;
    // Suggests the document's own file name, but with the extension and format of new documents.
    // The request lives outside the loop, so it is reused each time the dialog comes back.
    TSaveDialogRequest request{kSaveAsTemplateTitle,
                               WithFormatExtension(folder + ExtractFileName(doc.Path()), format),
                               format, false};
    for (;;) {
        if (!host.ShowSaveDialog(request))
            return kFileNotSaved;
        if (!IsInTemplatesFolder(request.FileName)) {
            ShowTemplatesFolderRule();
            continue;
        }
        // Tested before the check on other documents: saving a template onto itself is a plain
        // save, not a copy.
        if (platform::EqualIgnoreCase(request.FileName, doc.Path()))
            return FileSave(doc);
        if (!RefuseOtherOpenDocumentName(doc, request.FileName))
            return WriteCopyAs(doc, request.FileName, request.Format, false);
    }
}
