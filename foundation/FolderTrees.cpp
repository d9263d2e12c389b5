/*
 * Walks folder trees to find, measure, copy or delete what they hold, and wipes single files. The
 * walks go through ListFolder, which sorts the entries and reports links to folders as files, so
 * the recursion cannot loop through links. Deletion runs from the deepest level up, because a
 * folder can be removed only once it is empty. Many file system errors are passed over, so an
 * entry that resists stays behind without notice. Whether a deleted file goes to the trash depends
 * on portable mode and on the flag kept here.
 */
#include "foundation/FolderTrees.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Desktop.h"
#include "platform/Status.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool neverUseRecycleBin = false;

struct Entry
{
    fs::path path;
    bool folder = false;
};

bool IsHidden(const fs::path &path)
{
    return path.filename().string().starts_with('.');
}

// The visible entries of one folder, sorted by name; links to folders count as files.
std::vector<Entry> ListFolder(const fs::path &folder, bool includeHidden = false)
{
    std::vector<Entry> entries;
    std::error_code error;
    // A folder that cannot be opened gives an empty list.
    for (const auto &item : fs::directory_iterator(folder, error)) {
        if (!includeHidden && IsHidden(item.path()))
            continue;
        // is_directory follows links, so the second test is needed to keep a link to a folder from
        // being entered.
        bool folderEntry = item.is_directory(error) && !item.is_symlink(error);
        entries.push_back({item.path(), folderEntry});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.path < b.path; });
    return entries;
}

// Puts each folder before its contents. CopyFolderTree creates the targets in this order and
// deletes the sources in the reverse one.
void ListTree(const fs::path &folder, std::vector<Entry> &entries)
{
    for (Entry &entry : ListFolder(folder)) {
        entries.push_back(entry);
        if (entry.folder)
            ListTree(entry.path, entries);
    }
}

WideString Wide(const fs::path &path)
{
    return platform::Utf8ToWide(path.string());
}

bool CopyFileReplacing(const fs::path &source, const fs::path &target)
{
    std::ifstream in(source, std::ios::binary);
    platform::AtomicFileWriter writer(target.string());
    if (!in || !writer.Open())
        return false;
    char block[1 << 16];
    while (in) {
        in.read(block, sizeof block);
        // The last read usually ends short and sets the fail state, yet its bytes still have to be
        // written; so only bad() counts as a failure.
        if (in.bad() || !writer.Write(block, static_cast<size_t>(in.gcount())))
            return false;
    }
    return static_cast<bool>(writer.Commit());
}

// Each retry copies the file again from its start. Without a callback the first failure is final.
bool CopyWithRetry(const fs::path &source, const fs::path &target, const AskRetry &askRetry)
{
    while (!CopyFileReplacing(source, target)) {
        if (!askRetry || !askRetry(UserMessage{kTextCannotCreateFile, {Wide(target)}}))
            return false;
    }
    return true;
}

} // namespace

void FindFilesInTree(const WideString &folder, const WideString &mask,
                     std::vector<WideString> &list, bool includeEmptyFolders, bool includeHidden)
{
    // For fnmatch "*.*" would demand a point in the name, so it is replaced by "*" to match names
    // without an extension too.
    AnsiString pattern = mask == u"*.*" ? AnsiString("*") : LocalPath(mask);
    std::vector<Entry> entries = ListFolder(LocalPath(folder), includeHidden);
    for (const Entry &entry : entries) {
        if (!entry.folder)
            continue;
        WideString subfolder = IncludeTrailingBackslash(Wide(entry.path));
        if (includeEmptyFolders && ListFolder(entry.path).empty())
            list.push_back(subfolder);
        else
            FindFilesInTree(subfolder, mask, list, includeEmptyFolders, includeHidden);
    }
    for (const Entry &entry : entries)
        if (!entry.folder &&
            fnmatch(pattern.c_str(), entry.path.filename().c_str(), FNM_CASEFOLD) == 0)
            list.push_back(Wide(entry.path));
}

// Works on one level only: a subfolder that holds nothing but empty folders stays.
void RemoveEmptySubfolders(const WideString &folder)
{
    std::error_code error;
    for (const Entry &entry : ListFolder(LocalPath(folder), true))
        if (entry.folder)
            fs::remove(entry.path, error); // removes only an empty folder
}

int64_t GetFolderTreeSize(const WideString &folder)
{
    struct statvfs volume;
    AnsiString local = LocalPath(folder);
    int64_t block =
        statvfs(local.c_str(), &volume) == 0 ? static_cast<int64_t>(volume.f_frsize) : 0;
    std::vector<Entry> entries;
    ListTree(local, entries);
    int64_t total = 0;
    for (const Entry &entry : entries) {
        std::error_code error;
        auto size = static_cast<int64_t>(fs::file_size(entry.path, error));
        if (entry.folder || error)
            continue;
        // Rounds up to whole blocks: with 4096-byte blocks, 5000 bytes count as 8192 and an empty
        // file as 0. When the block size is unknown, the plain size is added.
        total += block > 0 ? (size + block - 1) / block * block : size;
    }
    return total;
}

void SetNeverUseRecycleBin(bool never)
{
    neverUseRecycleBin = never;
}

bool DeleteFileToRecycleBin(const WideString &path)
{
    if (GetProgramLocation().portableMode || neverUseRecycleBin) {
        std::error_code error;
        // Also false when there was no file to delete.
        return fs::remove(LocalPath(path), error);
    }
    return platform::MoveToTrash(LocalPath(path));
}

// Hidden entries are listed too, since a single one left over would keep its folder from being
// removed. With toRecycleBin only the files go through DeleteFileToRecycleBin; the emptied folders
// are removed directly.
void DeleteFolderTree(const WideString &folder, bool toRecycleBin)
{
    std::error_code error;
    for (const Entry &entry : ListFolder(LocalPath(folder), true)) {
        if (entry.folder)
            DeleteFolderTree(IncludeTrailingBackslash(Wide(entry.path)), toRecycleBin);
        else if (toRecycleBin)
            DeleteFileToRecycleBin(Wide(entry.path));
        else
            fs::remove(entry.path, error);
    }
    fs::remove(LocalPath(ExcludeTrailingBackslash(folder)), error);
}

bool CopyFolderTree(const WideString &source, const WideString &destination, bool overwrite,
                    bool move, const AskRetry &askRetry)
{
    fs::path from = LocalPath(ExcludeTrailingBackslash(source));
    fs::path to = LocalPath(ExcludeTrailingBackslash(destination));
    std::vector<Entry> entries;
    ListTree(from, entries);
    std::error_code error;
    fs::create_directories(to, error);
    for (const Entry &entry : entries) {
        // The part below the source is set on the destination: from "/a", the entry "/a/c/d.txt"
        // goes to "/x/c/d.txt" when the destination is "/x".
        fs::path target = to / entry.path.lexically_relative(from);
        if (entry.folder)
            fs::create_directories(target, error);
        else if ((overwrite || !fs::exists(target, error)) &&
                 !CopyWithRetry(entry.path, target, askRetry))
            return false;
    }
    // Reached only when no copy was given up, so a stopped move deletes nothing from the source.
    if (move)
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            fs::remove(it->path, error); // deepest first, so folders are empty by then
    return true;
}

void WipeAndDeleteFile(const WideString &path)
{
    AnsiString local = LocalPath(path);
    // The file is opened without truncation, so that the zeros go over its existing length.
    // O_NOFOLLOW makes the open fail on a link; its target is then left alone and only the link is
    // unlinked.
    int fd = ::open(local.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        off_t length = lseek(fd, 0, SEEK_END);
        lseek(fd, 0, SEEK_SET);
        static const char kZeros[1 << 16] = {};
        for (off_t done = 0; done < length;) {
            // A write may take fewer bytes than offered, so the loop counts what was really
            // written.
            ssize_t written = ::write(fd, kZeros, std::min<off_t>(sizeof kZeros, length - done));
            if (written <= 0)
                break;
            done += written;
        }
        // Sends the zeros to the disk before the name goes; otherwise the system could discard the
        // unwritten pages along with the deleted file.
        fsync(fd);
        ::close(fd);
    }
    unlink(local.c_str());
}
