/*
 * Fills the table of callbacks and services through which the main window reaches documents,
 * menus, timers, clipboard and dialogs. Most entries forward to functions elsewhere; the small
 * helpers here adapt list positions, path widths and error handling. The menu lists and the idle
 * work are static objects, because the hooks keep using them after the function returns. The
 * window captions and the active window's position both follow the order of OpenDocumentList, so
 * that an index means the same document in each.
 */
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
#include "app/dialogs/TPersonalizeForm.h"
#include "app/dialogs/WritingTarget.h"
#include "app/instance/CommandLine.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramIdleWork.h"
#include "app/wiring/ProgramMainTimers.h"
#include "app/wiring/ProgramMenuRules.h"
#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/SaveCommands.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/ShortenPath.h"
#include "services/Favorites.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QApplication>
#include <QFontMetrics>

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
        // A document without a window still gets an entry, an empty one, so that the later
        // captions keep their positions.
        captions.push_back(form ? form->windowTitle() : QString());
    }
    return captions;
}

// An index outside the list does nothing: with three recent documents, 0 to 2 open one and 3 is
// ignored. The path is passed as a copy, apart from the list entry.
void OpenRecentDocument(int index)
{
    const std::vector<WideString> &recent = GetOptionsHolder().RecentDocs.Items();
    if (index >= 0 && index < static_cast<int>(recent.size()))
        GetDocDispatcher().OpenDocument(WideString(recent[index]), dfDetect, ofDefault);
}

QString FitToMenuPathWidth(const QString &path)
{
    // The font Qt uses for menus, so that the measured width matches what the menu draws.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    // Gives the width in pixels, the unit of kMenuPathWidth. It refers to the local metrics and
    // may be used only during this call.
    const auto measure = [&metrics](std::u16string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    };
    return QString::fromStdU16String(
        ShortenPathToWidth(path.toStdU16String(), measure, kMenuPathWidth, true));
}

// The recent documents and favourites from the options and the favourites folder, the
// window list of the open documents, paths fitted to the menu's width.
class ProgramMenuLists final : public RecentDocumentsSource,
                               public FavoritesMenuSource,
                               public WindowListSource,
                               public MenuWidthFitting
{
public:
    std::vector<WideString> RecentFiles() override { return GetOptionsHolder().RecentDocs.Items(); }
    // The :: picks the free function; without it the method would call itself.
    void OpenRecentDocument(int index) override { ::OpenRecentDocument(index); }
    std::vector<WideString> Favorites() override { return FavoritesMenuEntries(); }
    WideString FavoritesFolder() override { return ::FavoritesFolder(); }
    void OpenFavorite(const WideString &link) override { ::OpenFavorite(link); }
    std::vector<QString> WindowCaptions() override { return WindowListCaptions(); }
    // Gives -1 when the active document is not among the open ones.
    int ActiveWindowIndex() override { return OpenDocumentIndex(GetActiveDocument()); }
    QString FitToMenuWidth(const QString &text) override { return FitToMenuPathWidth(text); }
};

// After an error in the document its layout goes, each part whatever became of the other.
void DiscardLayout(TDoc &doc)
{
    // Whatever is thrown is swallowed, because this runs after an error already and must not raise
    // another. Two separate try blocks let the pages be cleared even when clearing the lines
    // fails.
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

// The caller keeps the timers alive for as long as the hooks are used. The command line must have
// been stored by the start-up steps before this is called.
TMainFormHooks ProgramMainFormHooks(ProgramMainTimers &timers)
{
    const TCommandLine &line = ProgramCommandLine();
    TMainFormHooks hooks;
    hooks.printMode = line.startMode == smPrintFiles;
    hooks.factorySettings = line.Has(clsDontLoadSettings);
    // Static, so one object serves later calls as well and outlives the returned hooks.
    static ProgramIdleWork idleWork;
    hooks.idle = idleWork.Services();
    static ProgramMenuLists menuLists;
    // One object fills all four roles: recent documents, favourites, window list and width
    // fitting.
    hooks.dynamicMenus = {&menuLists, &menuLists, &menuLists, &menuLists};
    hooks.openDocuments = OpenDocumentList;
    hooks.activeDocument = GetActiveDocument;
    hooks.closeDocument = CloseDocumentAfterQuery;
    hooks.isRevoveZedu = [](const TDoc &doc) { return doc.StateFlag(sfRevoveZedu); };
    hooks.discardLayout = DiscardLayout;
    // The window only learns whether the copy was saved; the conversion to bool drops the rest of
    // the result.
    hooks.saveCopyAs = [](TDoc &doc, const WideString &path) {
        return static_cast<bool>(SaveAsFile(doc, path, false));
    };
    hooks.timers = timers.Services();
    hooks.closingAll = RememberOpenDocumentsAtExit;
    hooks.revoveZeduShownAtExit = RememberRevoveZeduWindow;
    hooks.clipboardHistory = ClipboardHistoryCaptions;
    hooks.pasteClipboardHistoryItem = PasteClipboardHistoryItem;
    hooks.insertClip = [](const WideString &path) { InsertClipFile(path); };
    hooks.afterStart = OfferQuickPersonalization;
    hooks.statusBarDialogs.showBookmarks = [](TDoc &doc, TPoint at) { ShowBookmarks(doc, at); };
    hooks.statusBarDialogs.writingTarget = RunWritingTargetDialog;
    return hooks;
}
