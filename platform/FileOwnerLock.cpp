/*
 * Ties a whole-file write lock to the life of one descriptor. Take and TakeNew differ only in how
 * they open the file; both hand the descriptor to Lock, which keeps it or closes it.
 * IsFileOwnedElsewhere probes by briefly taking the same lock.
 */
#include "platform/FileOwnerLock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

bool LockWhole(int fd)
{
    // The zeroed l_pid is required: the OFD commands reject any other value.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however the file grows
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

FileOwnerLock::FileOwnerLock(FileOwnerLock &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileOwnerLock &FileOwnerLock::operator=(FileOwnerLock &&other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileOwnerLock::~FileOwnerLock()
{
    Release();
}

bool FileOwnerLock::Lock(int fd)
{
    if (fd < 0)
        return false;
    if (!LockWhole(fd)) {
        close(fd);
        return false;
    }
    // The earlier lock goes only once the new one is held, so a failed call leaves it in force.
    Release();
    fd_ = fd;
    return true;
}

bool FileOwnerLock::Take(const AnsiString &path)
{
    return Lock(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
}

bool FileOwnerLock::TakeNew(const AnsiString &path)
{
    return Lock(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
}

void FileOwnerLock::Release()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool IsFileOwnedElsewhere(const AnsiString &path)
{
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    // Only a missing file counts as free here; a symbolic link, refused by O_NOFOLLOW, counts as
    // owned.
    if (fd < 0)
        return errno != ENOENT;
    const bool owned = !LockWhole(fd);
    close(fd); // drops only the lock this description took
    return owned;
}

} // namespace platform
