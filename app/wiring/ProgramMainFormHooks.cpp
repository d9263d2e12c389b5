#include "app/wiring/ProgramMainFormHooks.h"

#include "app/commands/edit/ClipCommands.h"
#include "app/commands/edit/ClipboardCollection.h"
#include "app/commands/edit/RevoveZeduAtStart.h"
#include "app/commands/file/FavoriteCommands.h"
#include "app/commands/file/FileCommands.h"
#include "app/commands/file/ReloadList.h"
#include "app/commands/insert/ShowBookmarksCommand.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/PrintDialogs.h"
#include "app/dialogs/TPersonalizeForm.h"
#include "app/dialogs/WritingTarget.h"
#include "app/instance/CommandLine.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramMainTimers.h"
#include "app/wiring/ProgramMenuRules.h"
#include "app/wiring/ProgramViewMarks.h"
#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "files/SaveCommands.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/ShortenPath.h"
#include "services/Favorites.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>

namespace {

// How wide a path may be in a menu list.
constexpr int32_t kMenuPathWidth = 400;

// The Window menu lists the document windows by their captions, in the order of the
// open documents that its commands count in.
std::vector<QString> WindowListCaptions()
{
    std::vector<QString> captions;
    for (TDoc *doc : OpenDocumentList()) {
        const TDocForm *form = DocumentFormOf(*doc);
        captions.push_back(form ? form->windowTitle() : QString());
    }
    return captions;
}

void OpenRecentDocument(int index)
{
    const std::vector<WideString> &recent = GetOptionsHolder().RecentDocs.Items();
    if (index >= 0 && index < static_cast<int>(recent.size()))
        GetDocDispatcher().OpenDocument(WideString(recent[index]), dfDetect, ofDefault);
}

QString FitToMenuPathWidth(const QString &path)
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    const auto measure = [&metrics](std::u16string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    };
    return QString::fromStdU16String(
        ShortenPathToWidth(path.toStdU16String(), measure, kMenuPathWidth, true));
}

// After an error in the document its layout goes, each part whatever became of the other.
void DiscardLayout(TDoc &doc)
{
    LayoutRebuild &layout = GetLayoutRebuild();
    try {
        layout.ClearAllLineLayouts(doc);
    } catch (...) {
    }
    try {
        layout.ClearPages(doc);
    } catch (...) {
    }
}

} // namespace

TMainFormHooks ProgramMainFormHooks(ProgramMainTimers &timers)
{
    const TCommandLine &line = ProgramCommandLine();
    TMainFormHooks hooks;
    hooks.printMode = line.startMode == smPrintFiles;
    hooks.factorySettings = line.Has(clsDontLoadSettings);
    hooks.idle.mainWindowEnabled = [] {
        return GetMainForm() != nullptr && GetMainForm()->isEnabled();
    };
    hooks.idle.executeCommand = ExecuteCommand;
    hooks.idle.openFile = [](const WideString &fileName) {
        return GetDocDispatcher().OpenFile(fileName);
    };
    hooks.idle.printing = PrintRunInProgress;
    hooks.idle.refreshAllDocumentWindows = RefreshAllDocumentWindows;
    hooks.idle.showPendingCarets = ShowPendingCarets;
    hooks.idle.splitPanes = RenderOutdatedPanes;
    hooks.idle.notifications = NotificationIdleStep;
    hooks.idle.viewMarks = [] {
        TDoc *doc = GetActiveDocument();
        if (doc && RunViewMarksIdle(*doc))
            QTimer::singleShot(kViewMarksWakeMs, [] {});
        if (RunFindPanelIdle())
            QTimer::singleShot(kViewMarksWakeMs, [] {});
    };
    hooks.dynamicMenus.windowCaptions = WindowListCaptions;
    hooks.dynamicMenus.activeWindowIndex = [] { return OpenDocumentIndex(GetActiveDocument()); };
    hooks.dynamicMenus.fitToMenuWidth = FitToMenuPathWidth;
    hooks.dynamicMenus.recentFiles = [] { return GetOptionsHolder().RecentDocs.Items(); };
    hooks.dynamicMenus.openRecentDocument = OpenRecentDocument;
    hooks.dynamicMenus.favorites = FavoritesMenuEntries;
    hooks.dynamicMenus.favoritesFolder = FavoritesFolder;
    hooks.dynamicMenus.openFavorite = OpenFavorite;
    hooks.openDocuments = OpenDocumentList;
    hooks.activeDocument = GetActiveDocument;
    hooks.closeDocument = CloseDocumentAfterQuery;
    hooks.isRevoveZedu = [](const TDoc &doc) { return doc.StateFlag(sfRevoveZedu); };
    hooks.discardLayout = DiscardLayout;
    hooks.saveCopyAs = [](TDoc &doc, const WideString &path) {
        return static_cast<bool>(SaveAsFile(doc, path, false));
    };
    hooks.timers = timers.Services();
    hooks.menus.rules = ProgramMenuRuleHooks();
    hooks.closingAll = RememberOpenDocumentsAtExit;
    hooks.revoveZeduShownAtExit = RememberRevoveZeduWindow;
    hooks.idle.showRevoveZedu = ShowRevoveZeduAtStart;
    hooks.idle.collectClipboard = CollectClipboard;
    hooks.clipboardHistory = ClipboardHistoryCaptions;
    hooks.pasteClipboardHistoryItem = PasteClipboardHistoryItem;
    hooks.insertClip = [](const WideString &path) { InsertClipFile(path); };
    hooks.afterStart = OfferQuickPersonalization;
    hooks.statusBarDialogs.showBookmarks = [](TDoc &doc, TPoint at) { ShowBookmarks(doc, at); };
    hooks.statusBarDialogs.writingTarget = RunWritingTargetDialog;
    hooks.menus.captionWithKey = [](TCommandId id, const QString &caption) {
        return QString::fromStdString(
            GetHotKeyManager().MenuCaptionWithKey(id, caption.toStdString()));
    };
    return hooks;
}
