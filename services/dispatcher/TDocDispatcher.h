#pragma once
// The single owner of the open documents: their list in the order they were added, the
// active one, and the only road by which documents are created, opened and closed (by
// commands, the command line, a second start handing files over, drops and start-up).
// Each document owns its window, so a document and its window live and die together.
#include "platform/StringTypes.h"
#include "services/dispatcher/SideBySideView.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class TDoc;
class TRevoveZedu;

constexpr int32_t kMaxOpenDocuments = 100;

// Bits of OpenDocument's open flags; 1 has no effect of its own.
enum TOpenFlag : uint32_t
{
    ofDefault = 1,
    ofRestoreSafeCopy = 2, // marked restored, no limit, not added to the recent lists
    ofNotRecent = 4,       // not added to the recent lists
    ofRevoveZedu = 8,      // shows the Revove Zedu's document instead of loading a file
};

// The option values the dispatcher reads; the options reader fills them.
struct DispatcherOptions
{
    uint8_t ViewMode = 0;              // of formatted documents
    uint8_t ViewModeTXT = 2;           // of plain text and unknown files
    bool Maximize = true;              // NewDocParams: new windows open maximised
    bool CreateNewDocAtStartup = true; // "Create a &new document at startup"
};

// What start-up opens: the command line's part and, when reloading at start-up is on,
// the three values the options reader fills.
struct StartupDocuments
{
    uint8_t Mode = 0;              // 0 no files, 1 files to open, 2 files to print
    std::vector<WideString> Files; // from the command line, absolute
    bool NoNewDocument = false;    // switch "n"
    bool DontSaveSettings = false; // switch "dss"
    WideString DocsToReload;       // names joined by ";", "!r" after a read-only one
    WideString ReloadDocToActivate;
    // DocWndPlacement split at "||": file name, left, top, width, height, repeated.
    std::vector<WideString> WindowPlacement;
};

// Modes of TDocDispatcher::OpenOrInsertFiles.
enum : int32_t
{
    kDroppedFilesOpen = 0,
    kDroppedFilesInsert = 1,
    kDroppedFilesLink = 2,
};

class TDocDispatcher
{
public:
    // Becomes the program's dispatcher (GetDocDispatcher) until destroyed.
    explicit TDocDispatcher(DispatcherHost &host);
    // Closes every open document, last first, freeing their windows.
    ~TDocDispatcher();
    TDocDispatcher(const TDocDispatcher &) = delete;
    TDocDispatcher &operator=(const TDocDispatcher &) = delete;

    DispatcherOptions Options;
    StartupDocuments Startup;

    // A document from a template: with templateChosen false the template of format; true
    // takes the template's own format when savable. False at the limit, when the template
    // cannot be used or the password is cancelled.
    bool NewDocument(const WideString &templateName, int32_t format, bool templateChosen);
    // True when a new window opened; false when the document was open and only activated,
    // or on failure (the loader has shown why).
    bool OpenDocument(const WideString &fileName, int32_t format, uint32_t openFlags);
    // The entry of the command line, second starts, drops and the recent-files menu; a
    // ".qdpr" name opens a document project.
    bool OpenFile(const WideString &fileName);

    // The document project (TDocDispatcherProjects.cpp): its file, empty while none is open.
    const WideString &ProjectPath() const { return projectPath_; }
    // Replaces the open documents with the project's (each open document must agree to
    // close first, and an open project is saved); false when the project was not opened.
    bool OpenProject(const WideString &path);
    // Writes the project file for the open documents; the file stays untouched when its
    // text would not change. A failure is told and gives false.
    bool SaveProject(const WideString &path);
    // The same for the documents given (those selected together on the document bar).
    bool SaveProjectOf(const std::vector<TDoc *> &docs, const WideString &path);
    void SetProjectPath(const WideString &path);
    // Dropped files, each opened with OpenFile until the limit stops them.
    void OpenFiles(const std::vector<WideString> &fileNames);
    // Dropped or pasted files by mode (kDroppedFiles...): opened, or pasted into the
    // active document one after the other, or a hyperlink inserted to each; a document
    // is made first when none is open. Either insertion is one undo step.
    void OpenOrInsertFiles(const std::vector<WideString> &fileNames, int32_t mode);
    // Never asks: the window's close query has asked before.
    void CloseDocument(TDoc &doc, bool freeWindow);
    // Once, after the main window exists and the options are applied.
    void OpenStartupDocuments();
    // Safe copies (TDocDispatcherSafeCopies.cpp). Before start-up opens documents: lists
    // the copies no running instance owns, deleting empty ones; true when any was found.
    bool FindSafeCopies();
    // Opens each found copy as a restored document, which takes the copy as its own.
    void RestoreSafeCopies();
    const std::vector<WideString> &FoundSafeCopies() const { return foundSafeCopies_; }
    // The placement stored for the document's file name, when there is a whole one.
    void RestoreWindowPlacement(TDoc &doc);

    int32_t DocumentCount() const { return static_cast<int32_t>(docs_.size()); }
    TDoc *Document(int32_t i) const;
    TDoc *ActiveDocument() const { return active_; }
    // MDI activation: the open document given becomes active; another (or none) clears it.
    void SetActiveDocument(TDoc *doc);
    // Documents created or opened since start-up.
    int32_t CreatedCount() const { return createdCount_; }
    bool IsRestored(const TDoc &doc) const;

    // The documents selected together on the document bar; one alone is no selection.
    const std::vector<TDoc *> &SelectedTogether() const { return selectedTogether_; }
    void SetSelectedTogether(std::vector<TDoc *> docs);
    // The document bar's order: the document at from takes the place to in the list.
    void MoveDocument(int32_t from, int32_t to);
    // Orders the list by file name (CompareDocumentsByName); answers whether it changed.
    bool SortDocumentsByName();
    // File names opened read-only because writing was refused; the idle handler reports
    // and clears them.
    std::vector<WideString> &AccessDenied() { return accessDenied_; }

    SideBySideView &SideBySide() { return sideBySide_; }

    // A document freed elsewhere: every reference to it is dropped.
    void DocumentDestroyed(TDoc &doc);

    // Fast navigation (RecentLocationSlots.cpp): clears the slots of closed documents or
    // lost marks, or all of them while fast navigation is off.
    void ValidateRecentLocations();
    // Jumps to the marks of slot 0-9 from the active document; false for an empty slot.
    bool GoToRecentLocation(int32_t slot);

private:
    friend TDoc *FindOpenDocument(const WideString &fileName, bool normalize);
    friend void RefreshAllDocumentWindows();

    std::unique_ptr<TDoc> MakeNewDocument(const WideString &templateName, int32_t format,
                                          bool templateChosen);
    bool RevertOpenDocument(TDoc &open, const WideString &fileName, uint32_t openFlags);
    std::unique_ptr<TDoc> LoadNewDocument(const WideString &fileName, int32_t format,
                                          uint32_t openFlags);
    TDoc &AddAndShow(std::unique_ptr<TDoc> doc, bool maximize);
    bool ShowRevoveZedu();
    static TRevoveZedu *LentRevoveZedu(const TDoc &doc);
    void CloseBlankStartupDocument(const TDoc &opened);
    std::unique_ptr<TDoc> TakeOut(TDoc &doc);
    void ReopenDocumentsToReload();
    void OpenCommandLineFiles();
    void OfferFoundSafeCopies();

    DispatcherHost &host_;
    SideBySideView sideBySide_{host_};
    std::vector<std::unique_ptr<TDoc>> docs_;
    std::vector<TDoc *> selectedTogether_;
    std::vector<WideString> accessDenied_;
    std::set<int32_t> restoredSerials_;
    std::vector<WideString> foundSafeCopies_;
    TDoc *active_ = nullptr;
    int32_t createdCount_ = 0;
    WideString projectPath_;
};

// The program's dispatcher; throws std::logic_error while there is none.
TDocDispatcher &GetDocDispatcher();
bool DocDispatcherExists();
// The active document; nullptr when none is open or no document window is active.
TDoc *GetActiveDocument();
// The open document project's file; empty without one (or without a dispatcher).
WideString GetOpenProjectPath();
// True below the limit or while the limit is suspended; otherwise says so and is false.
bool CanOpenAnotherDocument();
// The document bar's sort: the file name parts in the locale's order, case-blind; ties
// by creation order.
int CompareDocumentsByName(const TDoc &a, const TDoc &b);
// The open document of that file name (any case), the latest added first; with normalize
// the name is first made absolute and tried on the program's drive in portable mode.
TDoc *FindOpenDocument(const WideString &fileName, bool normalize);
bool IsDocumentOpen(const WideString &fileName);
// Code that must find a document again after user interaction keeps its serial number.
TDoc *FindOpenDocumentBySerial(int32_t serial);
// The templates, then the file names of the open documents.
std::vector<WideString> GetOpenDocumentNames();

// After option, page-setup, view and colour changes: every window that is not minimised
// arranges its controls and lays its document out again; then the interface refreshes.
void RefreshAllDocumentWindows();
// After font and option changes: every document laid out anew.
void RelayoutAllDocuments();
