#pragma once
// A recent list of files or folders, newest first, as the File menu and the file dialogs
// offer them. Stored in a section of its own as keys "1", "2", ... in the relocatable path
// form; a folder list can be locked against changes.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TSettingsStorage;

enum class TFileListKind : uint8_t
{
    Files = 0,
    Folders = 1,
};

class TFileList
{
public:
    explicit TFileList(TFileListKind kind) : kind_(kind) {}

    TFileListKind Kind() const { return kind_; }
    const std::vector<WideString> &Items() const { return items_; }
    void SetItems(std::vector<WideString> items) { items_ = std::move(items); }
    bool Locked = false;

    void Load(TSettingsStorage &store, const char *section);
    void Save(TSettingsStorage &store, const char *section) const;
    // The path goes first (an equal entry moves there), the list cut to maxCount; nothing
    // while locked.
    void AddPath(const WideString &path, int32_t maxCount);
    // Drops the path (a file moved away under another name); nothing while locked.
    // Whether it was there.
    bool RemovePath(const WideString &path);
    // Entries whose file or folder is gone go first when asked, then the list is cut to
    // count; nothing while locked. Whether the list changed.
    bool Trim(int32_t count, bool removeMissing);
    // Drops the entries whose file is gone (a folder list: whose folder is gone and does
    // not lie on a removable drive, which may only be unplugged). Whether any was dropped.
    bool RemoveMissing();

private:
    TFileListKind kind_;
    std::vector<WideString> items_;
};
