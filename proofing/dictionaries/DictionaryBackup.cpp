/*
 * Keeps one program-wide backup of the spell checkers' files in a file-scope optional that the
 * functions at the end share. BackupDictionaries fills it; CommitDictionaryChanges deletes the
 * copies and empties it, and RevertDictionaryChanges first copies the files back and then takes
 * the same commit path. A nested dialog can move the backup out, run its own and move the first
 * one back in.
 */
#include "proofing/dictionaries/DictionaryBackup.h"

#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "platform/Unicode.h"
#include "proofing/HunspellEngine.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/thesaurus/ThesaurusFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::optional<DictionaryBackup> active;

fs::path FsPath(const WideString &path)
{
    return fs::path(platform::WideToUtf8(path));
}

bool Exists(const WideString &path)
{
    // With an error code the lookup does not throw: a path that cannot be examined counts as not
    // existing, as does a directory.
    std::error_code ec;
    return fs::is_regular_file(FsPath(path), ec);
}

} // namespace

bool IsInSpellcheckFolder(const WideString &path, const WideString &folder)
{
    if (path.empty() || folder.empty())
        return false;
    // The comparison works on the text of the paths and does not resolve symbolic links. With
    // folder "/s/", the path "/s/a/../../x" normalises to "/x", its relative form is "../x", and
    // the first component ".." rejects it.
    const fs::path base = FsPath(folder).lexically_normal();
    const fs::path relative = FsPath(path).lexically_normal().lexically_relative(base);
    if (relative.empty() || relative.is_absolute())
        return false;
    const std::string first = relative.begin()->string();
    // "." means the path is the folder itself. Whole components are compared, so a file named
    // "..x" still counts as inside.
    return first != ".." && first != ".";
}

WideString HyphenationFileOf(const WideString &configPath)
{
    fs::path path = FsPath(configPath);
    path.replace_extension(".hyph");
    return platform::Utf8ToWide(path.string());
}

std::vector<WideString> SpellcheckerFiles(TSpellchecker &checker, TSpellcheckManager &manager)
{
    std::vector<WideString> files{checker.ConfigPath()};
    for (const WideString &path : checker.FixedLexiconPaths()) {
        files.push_back(path);
        if (checker.Config().Hunspell)
            files.push_back(AffixPathOf(path));
    }
    for (const WideString &path : checker.EditableLexiconPaths())
        files.push_back(path);
    files.push_back(checker.CompletionCachePath());
    files.push_back(HyphenationFileOf(checker.ConfigPath()));
    files.push_back(
        GetThesaurusFileName(checker.Language(), &manager, {manager.Folder(), WideString()}));
    // Lexicons kept elsewhere on disk drop out here, and so does an empty name, which
    // IsInSpellcheckFolder rejects. Duplicates stay in the list.
    std::erase_if(files, [&](const WideString &file) {
        return !IsInSpellcheckFolder(file, manager.Folder());
    });
    return files;
}

DictionaryBackup TakeDictionaryBackup(TSpellcheckManager &manager)
{
    DictionaryBackup backup;
    // This pass finishes for every checker before the first copy is made, so a lexicon shared by
    // two checkers is copied after both have written their changes.
    for (const auto &checker : manager.Spellcheckers()) {
        if (!checker->ConfigRead())
            checker->ReadConfig();
        checker->UnloadEngine();
        (void)checker->WriteConfig();
    }
    backup.Folder = CreateUniqueTempFolder();
    for (const auto &checker : manager.Spellcheckers())
        for (const WideString &file : SpellcheckerFiles(*checker, manager)) {
            // Two checkers may list the same file; the original's path decides whether it has been
            // copied already.
            const bool taken = std::any_of(backup.Files.begin(), backup.Files.end(),
                                           [&](const auto &pair) { return pair.first == file; });
            if (taken || !Exists(file))
                continue;
            // Copies are named "0", "1", "2" by the number of files taken so far, so equal file
            // names from different subfolders cannot collide. A failed copy adds no pair and its
            // number is used again, hence the overwrite option.
            const WideString copy =
                backup.Folder + platform::Utf8ToWide(std::to_string(backup.Files.size()));
            std::error_code ec;
            if (fs::copy_file(FsPath(file), FsPath(copy), fs::copy_options::overwrite_existing, ec))
                backup.Files.emplace_back(file, copy);
        }
    return backup;
}

void RestoreDictionaryBackup(TSpellcheckManager &manager, const DictionaryBackup &backup)
{
    // The checkers go before their files are overwritten, and the scan afterwards starts from the
    // restored configurations.
    manager.DropSpellcheckers();
    for (const auto &[original, copy] : backup.Files) {
        std::error_code ec;
        fs::copy_file(FsPath(copy), FsPath(original), fs::copy_options::overwrite_existing, ec);
    }
    manager.ScanConfigs();
    manager.RestartChecking();
}

void DiscardDictionaryBackup(DictionaryBackup &backup)
{
    if (!backup.Folder.empty())
        DeleteFolderTree(backup.Folder, false);
    backup = {};
}

bool DictionaryBackupActive()
{
    return active.has_value();
}

void BackupDictionaries()
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    // A second call keeps the first backup; replacing it would record files that may already have
    // been edited as the state to return to.
    if (active || manager == nullptr)
        return;
    active = TakeDictionaryBackup(*manager);
}

void CommitDictionaryChanges()
{
    if (!active)
        return;
    DiscardDictionaryBackup(*active);
    active.reset();
    if (TSpellcheckManager *manager = GetSpellcheckManager())
        manager->RestartChecking();
}

void RevertDictionaryChanges()
{
    if (!active)
        return;
    // Restoring must come before the commit, which deletes the copies it reads from.
    if (TSpellcheckManager *manager = GetSpellcheckManager())
        RestoreDictionaryBackup(*manager, *active);
    CommitDictionaryChanges();
}

std::optional<DictionaryBackup> SetAsideDictionaryBackup()
{
    std::optional<DictionaryBackup> aside = std::move(active);
    // A moved-from optional still holds a value, so without the reset DictionaryBackupActive would
    // go on returning true.
    active.reset();
    return aside;
}

void ReinstateDictionaryBackup(std::optional<DictionaryBackup> backup)
{
    // An empty argument leaves the current backup alone. A dialog's own backup must be committed
    // or reverted before this call, since the assignment would forget it without deleting its
    // copies.
    if (backup)
        active = std::move(backup);
}
