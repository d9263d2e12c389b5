/*
 * Makes, finds and thins out time-stamped copies of documents. A backup is told from other files
 * by the stamp in its name, which SplitBackupStamp cuts out; the path that remains is the key that
 * groups the copies of one document. MakeBackupCopy lists the folder tree, drops copies past their
 * age, groups the rest, decides whether a new copy is due, thins the groups and then copies or
 * moves the source. Thinning comes before the copy, so the count limit has to leave room for it.
 */
#include "files/BackupCopies.h"

#include "document/TDoc.h"
#include "files/DocumentFileState.h"
#include "files/FileCommandHost.h"
#include "files/FileTransfer.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <sys/stat.h>

namespace {

// Looked up by index: 0 gives one backup, 5 gives ten, and the closing 0 stands for no limit,
// which MakeBackupCopy tests with maximum > 0.
constexpr std::array<int32_t, 10> maxFiles = {1, 2, 3, 4, 6, 10, 20, 30, 50, 0};
constexpr std::array<int32_t, 17> minDiffs = {1,   2,   5,   10,  15,  20,  30,  45,  60,
                                              120, 180, 240, 300, 360, 540, 720, 1440};
// The leading space counts too: 1 + 8 + 1 + 4 units. The pattern in IsValidStamp and the format in
// StampOf must keep this length, as SplitBackupStamp cuts by it.
constexpr size_t kStampLength = 14; // " YY-MM-DD hhmm"
constexpr size_t kMaxBackupPath = 256;
constexpr int64_t kSecondsPerDay = 86400;

// Seconds since the epoch of the last modification; -1 when the file is not found.
int64_t ModifiedSeconds(const WideString &path)
{
    struct stat info
    {
    };
    if (::stat(platform::WideToUtf8(path).c_str(), &info) != 0)
        return -1;
    return info.st_mtime;
}

size_t NameStart(const WideString &path)
{
    return path.size() - ExtractFileName(path).size();
}

// Where the extension of the path's name begins; the path's length when it has none.
size_t ExtensionStart(const WideString &path)
{
    const size_t start = NameStart(path);
    // A dot in a folder name lies before start and a name's leading dot lies at start; neither
    // opens an extension, so "/a.b/notes" and "/a/.profile" both give the path's length.
    const size_t dot = path.rfind(u'.');
    return dot == WideString::npos || dot <= start ? path.size() : dot;
}

// Needs at least as many units as the pattern, which the length test in SplitBackupStamp secures.
// A 0 in the pattern stands for one digit; ranges are not checked, so month 99 passes.
bool IsValidStamp(std::u16string_view stamp)
{
    static constexpr std::u16string_view pattern = u" 00-00-00 0000";
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = stamp[i] >= u'0' && stamp[i] <= u'9';
        if (pattern[i] == u'0' ? !digit : stamp[i] != pattern[i])
            return false;
    }
    return true;
}

WideString StampOf(const WideString &file)
{
    // A file not found gives -1, raised to 0 here, so its stamp is that of the epoch in local
    // time.
    std::time_t seconds = static_cast<std::time_t>(std::max<int64_t>(ModifiedSeconds(file), 0));
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 at 09:30 holds 124 and 2 and gives
    // " 24-03-05 0930".
    std::snprintf(text, sizeof text, " %.2d-%.2d-%.2d %.2d%.2d", local.tm_year % 100,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return platform::Utf8ToWide(text);
}

// Age is judged by modification time; the stamp just shows that the file is a backup. Deleted
// files leave the list as well, so the grouping that follows does not count them.
void DeleteOldBackups(std::vector<WideString> &files, int32_t days)
{
    const int64_t limit = static_cast<int64_t>(std::time(nullptr)) - days * kSecondsPerDay;
    std::erase_if(files, [limit](const WideString &file) {
        WideString rest, stamp;
        if (!SplitBackupStamp(file, rest, stamp) || ModifiedSeconds(file) >= limit)
            return false;
        std::remove(platform::WideToUtf8(file).c_str());
        return true;
    });
}

// Relies on Files being ordered oldest first. With five files and keep 3, the two at the front go.
void DeleteOldest(TBackupGroup &group, size_t keep)
{
    while (group.Files.size() > keep) {
        std::remove(platform::WideToUtf8(group.Files.front()).c_str());
        group.Files.erase(group.Files.begin());
    }
}

// What a backup of one document is made of and named after.
struct BackupPlan
{
    WideString Source; // the file to copy
    WideString Name;   // the backup's name without stamp
    WideString Folder; // where it goes
};

// Source and name are chosen apart: unsaved content comes from a temporary file but must be named
// after the document.
BackupPlan PlanBackup(const TDoc &doc, const WideString &file, uint32_t flags,
                      const TBackupSettings &settings)
{
    WideString own = doc.Path().empty() ? doc.MakeUntitledFileName() : doc.Path();
    BackupPlan plan{file.empty() ? own : file, {}, ExcludeTrailingBackslash(settings.Folder)};
    if (flags & bcNameAfterFile)
        plan.Name = ExtractFileName(plan.Source);
    else {
        plan.Name = ExtractFileName(own);
        // These formats are saved as RTF, so their backups are named as RTF files.
        if (doc.Format() == dfOdt || doc.Format() == dfWrite)
            plan.Name = plan.Name.substr(0, ExtensionStart(plan.Name)) + u".rtf";
    }
    // Index 0 keeps a single backup per document, so it gets no sub-folder. Otherwise Report.rtf
    // in /b goes into /b/Report.rtf/, a folder named like the file, extension included.
    if ((settings.Options & lsBackupSubfolders) && settings.MaxFilesIndex != 0)
        plan.Folder += u"/" + plan.Name;
    return plan;
}

// A new backup is not needed while the newest one is younger than the minimum age.
bool NewestIsRecent(const TBackupGroup &group, const BackupPlan &plan,
                    const TBackupSettings &settings)
{
    // Compares the two files' modification times, not the clock. Index 2 is five minutes, so a
    // source less than 300 seconds newer than the last backup needs none. The group must hold a
    // file.
    const int64_t age = ModifiedSeconds(plan.Source) - ModifiedSeconds(group.Files.back());
    return age < int64_t{BackupMinDiffMinutes(settings.MinDiffIndex)} * 60;
}

// The backup's full path, its document part shortened until the path is short enough.
WideString BackupTarget(const BackupPlan &plan)
{
    const size_t dot = ExtensionStart(plan.Name);
    WideString base = plan.Name.substr(0, dot);
    const WideString tail = StampOf(plan.Source) + plan.Name.substr(dot);
    WideString target = plan.Folder + u"/" + base + tail;
    // Dots at the end are stripped before a unit is dropped, so the marks do not pile up: Report
    // becomes "Repor...", then "Repo...". Stamp and extension stay whole, and the loop gives up at
    // a bare "..." even if the path is still too long.
    while (target.size() >= kMaxBackupPath && !base.empty()) {
        while (!base.empty() && base.back() == u'.')
            base.pop_back();
        if (!base.empty())
            base.pop_back();
        base += u"...";
        target = plan.Folder + u"/" + base + tail;
        if (base == u"...")
            break;
    }
    return target;
}

// Repeats until the file is in place or the user declines. MoveFileReplacing reports success as 0,
// CopyFileKeepingTime as true.
bool CopyWithRetry(const WideString &source, const WideString &target, bool move)
{
    for (;;) {
        const bool done =
            move ? MoveFileReplacing(source, target) == 0 : CopyFileKeepingTime(source, target);
        if (done)
            return true;
        const AnsiString text =
            "Error creating backup file:\n\n" + platform::WideToUtf8(target) +
            "\n\nPlease make sure that the file is not locked by another application and there "
            "is enough free space on the destination drive.";
        if (!GetFileCommandHost().AskToRetry(text))
            return false;
    }
}

std::vector<WideString> FilesInTree(const WideString &folder)
{
    std::vector<WideString> files;
    FindFilesInTree(ExcludeTrailingBackslash(folder), u"*.*", files, false);
    return files;
}

} // namespace

int32_t BackupMaxFiles(int32_t index)
{
    // Clamping takes an index outside the table to its nearest end: -1 gives 1 backup, 99 gives 0,
    // unlimited.
    return maxFiles[std::clamp<int32_t>(index, 0, maxFiles.size() - 1)];
}

int32_t BackupMinDiffMinutes(int32_t index)
{
    return minDiffs[std::clamp<int32_t>(index, 0, minDiffs.size() - 1)];
}

WideString MakeBackupFileName(const WideString &name, const WideString &file)
{
    const size_t dot = ExtensionStart(name);
    return name.substr(0, dot) + StampOf(file) + name.substr(dot);
}

bool SplitBackupStamp(const WideString &path, WideString &withoutStamp, WideString &stamp)
{
    withoutStamp.clear();
    stamp.clear();
    const size_t dot = ExtensionStart(path);
    // One unit more than the stamp is asked for, so a name made of a stamp alone is no backup. The
    // test also keeps the subtraction from wrapping below zero.
    if (dot < NameStart(path) + kStampLength + 1 ||
        !IsValidStamp(std::u16string_view(path).substr(dot - kStampLength, kStampLength)))
        return false;
    // In "/b/Report 24-03-05 0930.rtf" the dot is at 23, so the stamp is the 14 units from 9 and
    // the rest joins to "/b/Report.rtf".
    stamp = path.substr(dot - kStampLength, kStampLength);
    withoutStamp = path.substr(0, dot - kStampLength) + path.substr(dot);
    return true;
}

std::vector<TBackupGroup> SortBackupFilesByStamp(const std::vector<WideString> &paths)
{
    std::map<WideString, std::vector<std::pair<WideString, WideString>>> byKey;
    for (const WideString &path : paths) {
        WideString key, stamp;
        if (SplitBackupStamp(path, key, stamp))
            byKey[key].emplace_back(stamp, path);
    }
    std::vector<TBackupGroup> groups;
    for (auto &[key, files] : byKey) {
        // The stamp comes first in the pair and runs from year to minute in fixed digits, so text
        // order is time order within a century.
        std::sort(files.begin(), files.end());
        TBackupGroup &group = groups.emplace_back(TBackupGroup{key, {}});
        for (auto &file : files)
            group.Files.push_back(std::move(file.second));
    }
    return groups;
}

std::vector<TBackupGroup> FindBackupGroups(const WideString &folder)
{
    return SortBackupFilesByStamp(FilesInTree(folder));
}

bool FolderHoldsFiles(const WideString &folder)
{
    return !FilesInTree(folder).empty();
}

void TrashAllBackups(const WideString &folder)
{
    for (const TBackupGroup &group : FindBackupGroups(folder))
        for (const WideString &file : group.Files)
            DeleteFileToRecycleBin(file);
    RemoveEmptySubfolders(ExcludeTrailingBackslash(folder));
}

void DeleteBackupGroups(const WideString &folder, const std::vector<TBackupGroup> &groups)
{
    for (const TBackupGroup &group : groups)
        for (const WideString &file : group.Files)
            std::remove(platform::WideToUtf8(file).c_str());
    RemoveEmptySubfolders(ExcludeTrailingBackslash(folder));
}

bool MakeBackupCopy(TDoc *doc, const WideString &file, uint32_t flags,
                    const TBackupSettings &settings)
{
    if (!(settings.Options & lsBackupsOn) && !(flags & (bcEvenWhenOff | bcCleanUpOnly)))
        return true;
    const WideString folder = ExcludeTrailingBackslash(settings.Folder);
    if (!(flags & bcCleanUpOnly))
        ForceFolders(folder);
    std::vector<WideString> files = FilesInTree(folder);
    if (settings.Options & lsAutoRemoveBackups)
        DeleteOldBackups(files, settings.AutoRemoveAfterDays);

    bool needed = doc != nullptr && !(flags & bcCleanUpOnly);
    BackupPlan plan;
    WideString ownKey;
    if (needed) {
        plan = PlanBackup(*doc, file, flags, settings);
        // Has the form of a group's key, a path without stamp, so the document's own group is
        // found by comparing strings.
        ownKey = plan.Folder + u"/" + plan.Name;
    }
    const int32_t maximum = BackupMaxFiles(settings.MaxFilesIndex);
    // The age test must come before the thinning: it reads the group's last file, and its answer
    // sets how many may stay. With a maximum of 10, the document's own group is cut to 9 when a
    // new copy follows and to 10 otherwise.
    for (TBackupGroup &group : SortBackupFilesByStamp(files)) {
        const bool own = needed && group.Key == ownKey;
        if (own && !(flags & bcIgnoreMinAge) && NewestIsRecent(group, plan, settings))
            needed = false;
        if (maximum > 0)
            DeleteOldest(group, own && needed ? maximum - 1 : maximum);
    }
    // Must run before the plan's folder is created, which would still be empty and be removed
    // again.
    RemoveEmptySubfolders(folder);
    if (!needed)
        return true;

    const WideString target = BackupTarget(plan);
    ForceFolders(plan.Folder);
    // NeedsPeriodicBackup compares this marker with the history index, so no periodic backup falls
    // due until the index moves.
    doc->History().BackupMarker = doc->History().Index();
    FileStateOf(*doc).LastBackupTime = CurrentDateTime();
    return CopyWithRetry(plan.Source, target, (flags & bcMoveFile) != 0);
}
