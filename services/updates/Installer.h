#pragma once
// Portable and installed copies of the program. A copy installed for this user makes a
// portable copy in a folder of the user's choice (the executable, the user data folder's
// tree, "qmr.dat" and the settings as "Quillmar.ini"); a portable copy installs a copy for
// this user (the executable in the chosen folder, the data in the user data folder,
// "qmr.dat", desktop entries, the MIME types and icons, "Install.log"). A worker copies
// the lists and asks about errors through the cooperative status protocol; the
// uninstaller removes only what the installer made.
#include "foundation/archives/TDownloadThreadStatus.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

constexpr char kInstallLogName[] = "Install.log";
constexpr char kLogFileCopy[] = "File Copy: ";
constexpr char kLogMadeDir[] = "Made Dir: ";
constexpr char kDesktopEntryName[] = "quillmar.desktop";
constexpr char kMimePackageName[] = "quillmar.xml";
constexpr char kIconName[] = "quillmar.png";

// Pairs of source and target paths (UTF-8); an empty source with a target ending in "/"
// makes that folder.
struct TCopyList
{
    std::vector<AnsiString> sources;
    std::vector<AnsiString> targets;
    void Add(AnsiString source, AnsiString target);
    size_t FileCount() const;
};

// Every file and sub-folder of a folder, to the same relative places in the target;
// sub-folders named in skipFolders and files named in skipFiles (top level only) are left.
void AddFolderTree(TCopyList &list, const AnsiString &folder, const AnsiString &target,
                   const std::vector<AnsiString> &skipFolders = {},
                   const std::vector<AnsiString> &skipFiles = {});

// Where things are, all folders with a trailing "/".
struct TInstallPaths
{
    AnsiString executable;     // the running program
    AnsiString userDataFolder; // of the running copy
    AnsiString qmrDat;         // the running copy's "qmr.dat"
    AnsiString settingsFile;   // the current settings written to a temporary file
    // An installed copy's places.
    AnsiString targetDataFolder; // its user data folder
    AnsiString targetAppData;    // its "qmr.dat" and settings folder
    AnsiString applications;     // $XDG_DATA_HOME/applications/
    AnsiString desktop;          // the desktop folder
    AnsiString dataHome;         // $XDG_DATA_HOME/ (mime/, icons/)
};

TCopyList PortableCopyList(const TInstallPaths &paths, const AnsiString &destination);
TCopyList InstalledCopyList(const TInstallPaths &paths, const AnsiString &portableFolder,
                            const AnsiString &destination);

// The destination as typed: trimmed, made absolute against the selected mount point; a
// mount point's root or the install prefix itself gets "Quillmar" appended. With a "/".
AnsiString DestinationPath(const AnsiString &text, const AnsiString &mountPoint,
                           const AnsiString &installPrefix);
// A portable copy may not go inside the install prefix.
bool InsideInstallPrefix(const AnsiString &destination, const AnsiString &installPrefix);

// The copy worker: one pair after another; a copy that fails while its source exists
// asks "Error writing file "%s"." with Abort, Retry and Ignore through the status.
class TInstallCopy
{
public:
    TInstallCopy() = default;
    ~TInstallCopy(); // aborts and waits

    void Start(TCopyList list);
    TDownloadThreadStatus &Status() { return status_; }
    size_t Copied() const { return copied_; }
    bool Running() const { return worker_ != nullptr && !done_; }
    void Wait();
    // The lines for "Install.log": what the copy created.
    std::vector<AnsiString> LogLines() const;

private:
    void Run();

    TCopyList list_;
    TDownloadThreadStatus status_;
    std::atomic<size_t> copied_{0};
    std::atomic<bool> done_{false};
    std::vector<AnsiString> log_;
    std::unique_ptr<std::thread> worker_;
};

// The desktop entry of an installed copy: opens documents, prints with "-p", and an
// "Uninstall" action that runs "-ui".
AnsiString DesktopEntryText(const AnsiString &executable, const AnsiString &workingFolder);
// The shared-mime-info package for the program's own document kinds.
AnsiString MimePackageText();

// Writes the desktop entries, the MIME package and the icon of an installed copy and
// runs the desktop databases' updaters when present. The files written are appended to
// log as "File Copy: " lines.
Status RegisterFileTypes(const TInstallPaths &paths, const AnsiString &executable,
                         const AnsiString &installFolder, std::string_view iconPng,
                         std::vector<AnsiString> &log);

struct UninstallResult
{
    std::vector<AnsiString> removed;
    std::vector<AnsiString> skipped; // lines that name something the installer did not make
};
// Walks "Install.log" of the folder from its last line to its first and removes what lies
// inside the installation folder, plus the desktop, MIME and icon files of paths; then
// the log. Fails with the log's path when it cannot be read.
Status Uninstall(const AnsiString &installFolder, const TInstallPaths &paths,
                 UninstallResult &result);

// The helpers the installer runs: update-mime-database and update-desktop-database, by
// absolute path and fixed arguments, when installed.
void RunDesktopDatabaseUpdaters(const TInstallPaths &paths);
