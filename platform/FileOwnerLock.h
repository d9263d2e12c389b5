#pragma once
// A file kept open by its owner against other processes: the owner holds an advisory
// write lock on its own open file description (an OFD lock), which lives exactly as long
// as the descriptor and is dropped by the system when the process dies, however it dies.
// Another process tells an owned file by failing to take the same lock.
#include "platform/StringTypes.h"

namespace platform {

class FileOwnerLock
{
public:
    FileOwnerLock() = default;
    FileOwnerLock(const FileOwnerLock &) = delete;
    FileOwnerLock &operator=(const FileOwnerLock &) = delete;
    FileOwnerLock(FileOwnerLock &&other) noexcept;
    FileOwnerLock &operator=(FileOwnerLock &&other) noexcept;
    ~FileOwnerLock();

    // Opens the existing file (UTF-8 path) for reading and writing and locks it; false
    // when it cannot be opened or another open description holds the lock. A lock held
    // before is released first.
    bool Take(const AnsiString &path);
    // Creates the file, which must not exist yet (mode 0600), and locks it.
    bool TakeNew(const AnsiString &path);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    bool Lock(int fd);
    int fd_ = -1;
};

// True when someone else owns the file: it exists but its lock cannot be taken (this
// process's own locks count, since each is on its own open description). A file that
// cannot be opened for writing counts as owned, so it is left alone.
bool IsFileOwnedElsewhere(const AnsiString &path);

} // namespace platform
