/*
 * Keeps a recent list in memory and moves it to and from its section. Adding and trimming share
 * one cut to the wanted length, and Locked is checked by the methods that add, remove or trim.
 */
#include "foundation/settings/TFileList.h"

#include "foundation/FolderPaths.h"
#include "foundation/RemovableDrive.h"
#include "foundation/settings/TSettingsStorage.h"

#include <algorithm>
#include <string>

void TFileList::Load(TSettingsStorage &store, const char *section)
{
    store.SelectSection(section);
    items_.clear();
    // The first missing number ends the list: with keys 1, 2 and 4, two entries are read.
    for (int32_t key = 1;; ++key) {
        WideString path = store.ReadPath(std::to_string(key));
        if (path.empty())
            break;
        items_.push_back(std::move(path));
    }
    // A list of files is left unlocked whatever its section says.
    Locked = kind_ == TFileListKind::Folders && store.ReadBool("Locked", false);
}

void TFileList::Save(TSettingsStorage &store, const char *section) const
{
    store.SelectSection(section);
    for (size_t i = 0; i < items_.size(); ++i)
        store.WritePath(std::to_string(i + 1), items_[i]);
    if (Locked)
        store.WriteBool("Locked", true);
}

void TFileList::AddPath(const WideString &path, int32_t maxCount)
{
    if (Locked)
        return;
    // Paths are compared exactly, so spellings that differ in case are separate entries.
    std::erase(items_, path);
    items_.insert(items_.begin(), path);
    Trim(maxCount, false);
}

bool TFileList::RemovePath(const WideString &path)
{
    if (Locked)
        return false;
    return std::erase(items_, path) > 0;
}

bool TFileList::Trim(int32_t count, bool removeMissing)
{
    if (Locked)
        return false;
    // Missing entries go first so that they take no place from existing ones. A count below 0 is
    // treated as 0 and empties the list.
    bool changed = removeMissing && RemoveMissing();
    if (items_.size() > static_cast<size_t>(std::max(count, 0))) {
        items_.resize(static_cast<size_t>(std::max(count, 0)));
        changed = true;
    }
    return changed;
}

bool TFileList::RemoveMissing()
{
    const auto missing = [this](const WideString &path) {
        if (kind_ == TFileListKind::Files)
            return !FileExists(path);
        return !FolderExists(path) && !IsRemovableDrive(path);
    };
    return std::erase_if(items_, missing) > 0;
}
