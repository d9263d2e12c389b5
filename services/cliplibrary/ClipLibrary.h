#pragma once
// The clip library: the folder tree of reusable pieces under "Clip Library" in the user data
// folder, scanned into memory and compared with the previous scan so that the panels that
// refer to its folders keep their objects while only clips change. Clips are plain files;
// the program never holds one open, so every change made outside shows at the next rescan.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TClipEntry
{
    WideString Name;   // the file name, no folder
    int32_t Stamp = 0; // the time-of-day part of its last write, in milliseconds
};

class TClipLibFolder
{
public:
    TClipLibFolder() = default;
    TClipLibFolder(const TClipLibFolder &) = delete;
    TClipLibFolder &operator=(const TClipLibFolder &) = delete;

    // Fills the folder from the disk: subfolders and clips in name order, hidden (dot)
    // entries left out. The root also makes its "Images" folder when it is missing.
    void Scan(const WideString &path, bool root);

    WideString Name;                  // the last path component
    WideString Path;                  // with a trailing separator
    TClipLibFolder *Parent = nullptr; // null for the root
    std::vector<std::unique_ptr<TClipLibFolder>> Folders;
    std::vector<TClipEntry> Clips;

    WideString ClipPath(size_t index) const { return Path + Clips.at(index).Name; }
    int32_t IndexOfClip(const WideString &name) const; // -1 when absent

private:
    void ScanLevel(int depth);
};

enum TClipRescanResult : int32_t
{
    crUnchanged = 0,
    crClipsChanged = 1, // the same folders: their clip lists were replaced in place
    crNewTree = 2,
};

class TClipLibrary
{
public:
    // rootFolder gives the root's path each time the library is scanned.
    explicit TClipLibrary(std::function<WideString()> rootFolder);

    TClipRescanResult Rescan();
    TClipLibFolder *Root() const { return root_.get(); }
    // Counts of the rescans that changed something, and of those that made a new tree:
    // whoever keeps folders or clip lists compares them with what it saw.
    uint32_t ChangeCount() const { return changes_; }
    uint32_t TreeCount() const { return trees_; }

private:
    uint32_t changes_ = 0;
    uint32_t trees_ = 0;
    std::function<WideString()> rootFolder_;
    std::unique_ptr<TClipLibFolder> root_;
};

// The program-wide library over ClipLibraryRoot, made on first need.
TClipLibrary &GetClipLibrary();

// Depth first, last subfolder first: the folder whose path equals path, either case.
TClipLibFolder *FindClipLibFolder(TClipLibFolder *folder, const WideString &path);
// The folder of a clip path in the program-wide library after a scan, else null.
TClipLibFolder *FindClipFolderOfFile(const WideString &clipPath);
// Whether the folder directly below the root that holds folder is named kind (either case).
bool IsClipFolderOfKind(const TClipLibFolder *folder, std::u16string_view kind);
bool IsImagesClipFolder(const TClipLibFolder *folder);
bool IsSymbolsClipFolder(const TClipLibFolder *folder);
bool IsTablesClipFolder(const TClipLibFolder *folder);

// The clip name completion's matches (each a clip path, or a folder path ending in the
// separator, with its folder).
struct TClipMatch
{
    WideString Path;
    TClipLibFolder *Folder = nullptr;

    bool IsFolder() const { return !Path.empty() && Path.back() == u'/'; }
};

enum TClipMatchMode : int32_t
{
    cmClipsAnywhere = 1, // clips of the whole tree whose name starts with the prefix
    cmFolders = 2,       // folders whose name starts with the prefix
    cmClipsOfFolder = 3, // clips of the given folder only
};

void CollectClipFileNames(TClipLibFolder *folder, const WideString &prefix, TClipMatchMode mode,
                          std::vector<TClipMatch> &list);

// The time-of-day part in milliseconds of the file's last write; -1 when it is gone.
int32_t ClipFileStamp(const WideString &path);

// Whether the path lies inside the program-wide library's root folder.
bool IsInsideClipLibrary(const WideString &path);
// "Clips must be saved to the "<root>" folder, or any of its subfolders."
void ShowClipsOnlyInLibraryMessage();
// The Clip Library page refreshes (and rescans) at its next refresh.
void MarkClipLibraryChanged();

// A new clip name that stays a file name in the clip's own folder: not empty, no
// separator, no NUL, not "." or "..".
bool IsClipNameInFolder(const WideString &name);

// The file name without folder and extension, as the library shows clips.
WideString ClipDisplayName(const WideString &path);
