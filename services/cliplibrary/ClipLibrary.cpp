#include "services/cliplibrary/ClipLibrary.h"

#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "platform/StringCompare.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/cliplibrary/InlinePreviewCache.h"
#include "sideboard/board/BoardPendingFlags.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

namespace {

// A link to a folder above may loop: links to folders are not followed, and the depth is
// bounded all the same.
constexpr int kMaxFolderDepth = 64;

constexpr std::u16string_view kImagesFolder = u"Images";
constexpr std::u16string_view kSymbolsFolder = u"Symbols";
constexpr std::u16string_view kTablesFolder = u"Tables";

QString ToQ(const WideString &text)
{
    return QString::fromStdU16String(text);
}

int32_t TimeOfDayStamp(const QFileInfo &info)
{
    // UTC, as the stamp is compared across scans whatever the zone does meanwhile.
    return info.fileTime(QFileDevice::FileModificationTime)
        .toTimeZone(QTimeZone::utc())
        .time()
        .msecsSinceStartOfDay();
}

bool NameLess(std::u16string_view a, std::u16string_view b)
{
    const int blind = platform::CompareIgnoreCase(a, b);
    return blind != 0 ? blind < 0 : platform::CompareOrdinal(a, b) < 0;
}

TClipRescanResult Compare(const TClipLibFolder &older, const TClipLibFolder &newer)
{
    if (older.Path != newer.Path || older.Folders.size() != newer.Folders.size())
        return crNewTree;
    TClipRescanResult result = crUnchanged;
    if (older.Clips.size() != newer.Clips.size())
        result = crClipsChanged;
    else
        for (size_t i = 0; i < older.Clips.size() && result == crUnchanged; ++i)
            if (older.Clips[i].Name != newer.Clips[i].Name ||
                older.Clips[i].Stamp != newer.Clips[i].Stamp)
                result = crClipsChanged;
    for (size_t i = 0; i < older.Folders.size(); ++i) {
        const TClipRescanResult below = Compare(*older.Folders[i], *newer.Folders[i]);
        if (below == crNewTree)
            return crNewTree;
        result = std::max(result, below);
    }
    return result;
}

void MoveClipLists(TClipLibFolder &older, TClipLibFolder &newer)
{
    older.Clips = std::move(newer.Clips);
    for (size_t i = 0; i < older.Folders.size(); ++i)
        MoveClipLists(*older.Folders[i], *newer.Folders[i]);
}

// The folder directly below the root that holds folder; null for the root itself.
const TClipLibFolder *TopLevelFolder(const TClipLibFolder *folder)
{
    if (folder == nullptr || folder->Parent == nullptr)
        return nullptr;
    while (folder->Parent->Parent != nullptr)
        folder = folder->Parent;
    return folder;
}

bool StartsWithName(const WideString &name, const WideString &prefix)
{
    return platform::StartsWithIgnoreCase(name, prefix);
}

} // namespace

int32_t TClipLibFolder::IndexOfClip(const WideString &name) const
{
    for (size_t i = 0; i < Clips.size(); ++i)
        if (platform::EqualIgnoreCase(Clips[i].Name, name))
            return static_cast<int32_t>(i);
    return -1;
}

void TClipLibFolder::Scan(const WideString &path, bool root)
{
    Folders.clear();
    Clips.clear();
    Path = IncludeTrailingBackslash(path);
    Name = ExtractFileName(ExcludeTrailingBackslash(Path));
    if (root) {
        ForceFolders(Path);
        ForceFolders(Path + WideString(kImagesFolder));
    }
    ScanLevel(0);
}

void TClipLibFolder::ScanLevel(int depth)
{
    const QDir dir(ToQ(Path));
    // Hidden entries (dot files) stay out, as do the system ones of other systems.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        const WideString name = info.fileName().toStdU16String();
        if (info.isDir()) {
            if (info.isSymLink() || depth >= kMaxFolderDepth)
                continue;
            auto child = std::make_unique<TClipLibFolder>();
            child->Parent = this;
            child->Name = name;
            child->Path = Path + name + kPathDelimiter;
            child->ScanLevel(depth + 1);
            Folders.push_back(std::move(child));
        } else if (info.isFile()) {
            Clips.push_back({name, TimeOfDayStamp(info)});
        }
    }
    std::sort(Folders.begin(), Folders.end(),
              [](const auto &a, const auto &b) { return NameLess(a->Name, b->Name); });
    std::sort(Clips.begin(), Clips.end(),
              [](const TClipEntry &a, const TClipEntry &b) { return NameLess(a.Name, b.Name); });
}

TClipLibrary::TClipLibrary(std::function<WideString()> rootFolder)
    : rootFolder_(std::move(rootFolder))
{
}

TClipRescanResult TClipLibrary::Rescan()
{
    auto fresh = std::make_unique<TClipLibFolder>();
    fresh->Scan(rootFolder_(), true);
    TClipRescanResult result = root_ ? Compare(*root_, *fresh) : crNewTree;
    if (result == crClipsChanged)
        MoveClipLists(*root_, *fresh);
    else if (result == crNewTree)
        root_ = std::move(fresh);
    if (result != crUnchanged) {
        ++changes_;
        if (result == crNewTree)
            ++trees_;
        GetInlinePreviewCache().DropChanged(root_.get());
    }
    return result;
}

TClipLibrary &GetClipLibrary()
{
    static TClipLibrary library(ClipLibraryRoot);
    return library;
}

TClipLibFolder *FindClipLibFolder(TClipLibFolder *folder, const WideString &path)
{
    if (folder == nullptr)
        return nullptr;
    if (platform::EqualIgnoreCase(folder->Path, IncludeTrailingBackslash(path)))
        return folder;
    for (auto it = folder->Folders.rbegin(); it != folder->Folders.rend(); ++it)
        if (TClipLibFolder *found = FindClipLibFolder(it->get(), path))
            return found;
    return nullptr;
}

TClipLibFolder *FindClipFolderOfFile(const WideString &clipPath)
{
    if (clipPath.empty())
        return nullptr;
    return FindClipLibFolder(GetClipLibrary().Root(), ExtractFilePath(clipPath));
}

bool IsClipFolderOfKind(const TClipLibFolder *folder, std::u16string_view kind)
{
    const TClipLibFolder *top = TopLevelFolder(folder);
    return top != nullptr && platform::EqualIgnoreCase(top->Name, kind);
}

bool IsImagesClipFolder(const TClipLibFolder *folder)
{
    return IsClipFolderOfKind(folder, kImagesFolder);
}

bool IsSymbolsClipFolder(const TClipLibFolder *folder)
{
    return IsClipFolderOfKind(folder, kSymbolsFolder);
}

bool IsTablesClipFolder(const TClipLibFolder *folder)
{
    return IsClipFolderOfKind(folder, kTablesFolder);
}

int32_t ClipFileStamp(const WideString &path)
{
    const QFileInfo info(ToQ(path));
    return info.exists() ? TimeOfDayStamp(info) : -1;
}

bool IsInsideClipLibrary(const WideString &path)
{
    const WideString root = ClipLibraryRoot();
    return path.size() > root.size() && platform::StartsWithIgnoreCase(path, root) &&
           path.find(u"/../") == WideString::npos;
}

void ShowClipsOnlyInLibraryMessage()
{
    ShowInfoMessageFmtW("Clips must be saved to the \"%s\" folder, or any of its subfolders.",
                        ExcludeTrailingBackslash(ClipLibraryRoot()));
}

void MarkClipLibraryChanged()
{
    BoardPendingFlags().ClipLibraryChanged = true;
}

bool IsClipNameInFolder(const WideString &name)
{
    return !name.empty() && name != u"." && name != u".." && name.find(u'/') == WideString::npos &&
           name.find(u'\0') == WideString::npos;
}

WideString ClipDisplayName(const WideString &path)
{
    WideString name = ExtractFileName(path);
    const size_t dot = name.rfind(u'.');
    if (dot != WideString::npos && dot > 0)
        name.erase(dot);
    return name;
}

void CollectClipFileNames(TClipLibFolder *folder, const WideString &prefix, TClipMatchMode mode,
                          std::vector<TClipMatch> &list)
{
    if (folder == nullptr)
        return;
    if (mode == cmFolders) {
        if (folder->Parent != nullptr && StartsWithName(folder->Name, prefix))
            list.push_back({folder->Path, folder});
    } else {
        for (size_t i = 0; i < folder->Clips.size(); ++i)
            if (StartsWithName(ClipDisplayName(folder->Clips[i].Name), prefix))
                list.push_back({folder->ClipPath(i), folder});
        if (mode == cmClipsOfFolder)
            return;
    }
    for (const auto &child : folder->Folders)
        CollectClipFileNames(child.get(), prefix, mode, list);
}
