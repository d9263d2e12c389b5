/*
 * Carries the open documents from one run to the next through the load and save options. At exit
 * the reload list, the document to activate and the window bounds are written there as text; at
 * start TakeReloadList copies them out and splits the bounds into fields. The exit step reads the
 * dispatcher's documents, so it has to run while they are open.
 */
#include "app/commands/file/ReloadList.h"

#include "app/core/RunningSession.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/FileCommandFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/DataPathCoding.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>
#include <string>

namespace {

// LoadSave/Flags: "Re&load open documents at startup".
constexpr int32_t kReloadDocuments = 0x40;

bool Untitled(const TDoc &doc)
{
    return doc.StateFlag(sfNeverSaved);
}

// "file||left||top||width||height||" per open document, as its window stands.
AnsiString WindowPlacementText(const TDocDispatcher &dispatcher, const SessionWindows &windows)
{
    AnsiString text;
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i) {
        const TDoc &doc = *dispatcher.Document(i);
        const TRect bounds = windows.DocumentWindowBounds(doc);
        // A window never shown in its normal state has no place of its own to give back.
        if (bounds.Width() <= 0 || bounds.Height() <= 0)
            continue;
        // Five fields per window, the last one closed by "||" too: a.rtf at left 10, top 20, 800
        // wide and 600 high gives "a.rtf||10||20||800||600||".
        text += platform::WideToUtf8(doc.Path()) + "||" + std::to_string(bounds.left) + "||" +
                std::to_string(bounds.top) + "||" + std::to_string(bounds.Width()) + "||" +
                std::to_string(bounds.Height()) + "||";
    }
    return text;
}

} // namespace

WideString ReloadListText(const TDocDispatcher &dispatcher)
{
    if (!dispatcher.ProjectPath().empty() && dispatcher.DocumentCount() > 0)
        return EncodeDataPath(dispatcher.ProjectPath());
    WideString list;
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i) {
        const TDoc &doc = *dispatcher.Document(i);
        if (Untitled(doc) || doc.StateFlag(sfRevoveZedu) ||
            (dispatcher.IsRestored(doc) && !FileExists(doc.Path())))
            continue;
        list += EncodeDataPath(doc.Path());
        if (doc.StateFlag(sfReadOnlyByRequest))
            list += u"!r";
        list += u';';
    }
    return list;
}

void RememberOpenDocumentsAtExit()
{
    TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    // Returning here leaves the values stored earlier as they are instead of emptying them.
    if (dispatcher == nullptr || (options.Flags & kReloadDocuments) == 0 ||
        dispatcher->Startup.Mode == 2)
        return;
    options.DocsToReload = ReloadListText(*dispatcher);
    const TDoc *active = dispatcher->ActiveDocument();
    options.ReloadDoc_ToActivate =
        active && !Untitled(*active) && !active->StateFlag(sfRevoveZedu) ? active->Path() : u"";
    // Maximised or side by side, the windows take their places from those settings.
    options.DocWndPlacement.clear();
    // The placement was cleared before this test, so when it fails no old bounds remain.
    if (const SessionWindows *windows = RunningSessionWindows();
        windows && !dispatcher->Options.Maximize && !dispatcher->SideBySide().IsOn())
        options.DocWndPlacement = WindowPlacementText(*dispatcher, *windows);
}

void TakeReloadList(StartupDocuments &startup)
{
    const TLoadSaveOptions &options = GetOptionsHolder().LoadSave;
    startup.DocsToReload = options.DocsToReload;
    startup.ReloadDocToActivate = options.ReloadDoc_ToActivate;
    startup.WindowPlacement.clear();
    const WideString placement = platform::Utf8ToWide(options.DocWndPlacement);
    // Without a further separator find gives npos, and min turns that into the end of the text;
    // otherwise end + 2 would wrap round to 1 and the loop would never finish. The text "a||1||"
    // gives "a" and "1", with no empty field after the closing separator.
    for (size_t start = 0; start < placement.size();) {
        const size_t end = std::min(placement.find(u"||", start), placement.size());
        startup.WindowPlacement.emplace_back(placement.substr(start, end - start));
        start = end + 2;
    }
}
