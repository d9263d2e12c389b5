/*
 * Carries the open documents from the end of one run to the start of the next.
 * RememberOpenDocumentsAtExit stores the list text and the active document's path in the options,
 * and TakeReloadList copies both into the startup record.
 */
#include "app/ReloadList.h"

#include "app/DocumentSession.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/FileCommandFlags.h"
#include "foundation/DataPathCoding.h"
#include "foundation/FolderPaths.h"
#include "foundation/TOptionsHolder.h"
#include "services/TDocDispatcher.h"

namespace {

// LoadSave/Flags: "Re&load open documents at startup".
constexpr int32_t kReloadDocuments = 0x40;

bool Untitled(const TDoc &doc)
{
    return doc.StateFlag(sfNeverSaved);
}

} // namespace

WideString ReloadListText(const TDocDispatcher &dispatcher)
{
    // An open project stands for its documents: its path alone is returned, without a closing
    // semicolon.
    if (!dispatcher.ProjectPath().empty() && dispatcher.DocumentCount() > 0)
        return EncodeDataPath(dispatcher.ProjectPath());
    WideString list;
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i) {
        const TDoc &doc = *dispatcher.Document(i);
        if (Untitled(doc) || doc.StateFlag(sfRevoveZedu) ||
            (dispatcher.IsRestored(doc) && !FileExists(doc.Path())))
            continue;
        list += EncodeDataPath(doc.Path());
        // The mark goes before the separator, so a plain document A and a read-only B give
        // "A;B!r;".
        if (doc.StateFlag(sfReadOnlyByRequest))
            list += u"!r";
        list += u';';
    }
    return list;
}

void RememberOpenDocumentsAtExit()
{
    TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    // With the option off, or in startup mode 2, the list stored earlier stays as it is and is not
    // emptied.
    if (dispatcher == nullptr || (options.Flags & kReloadDocuments) == 0 ||
        dispatcher->Startup.Mode == 2)
        return;
    options.DocsToReload = ReloadListText(*dispatcher);
    const TDoc *active = dispatcher->ActiveDocument();
    options.ReloadDoc_ToActivate =
        active && !Untitled(*active) && !active->StateFlag(sfRevoveZedu) ? active->Path() : u"";
}

void TakeReloadList(StartupDocuments &startup)
{
    const TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    startup.DocsToReload = options.DocsToReload;
    startup.ReloadDocToActivate = options.ReloadDoc_ToActivate;
}
