/*
 * Copies a regular file through an atomic writer and gives the result the source's times; a move
 * tries a rename first and falls back on that copy. Errors travel up as errno values, with 0 for
 * success, and CopyFileKeepingTime turns them into a bool.
 */
#include "files/FileTransfer.h"

#include "platform/AtomicFile.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's error code when the copy failed, else 0.
int CopyContents(int source, platform::AtomicFileWriter &writer)
{
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(source, block, sizeof block);
        // A signal can interrupt read before data arrives; that is no failure, so the read is
        // repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        if (!writer.Write(block, static_cast<size_t>(n)))
            return writer.SystemError();
    }
}

// CopyFileKeepingTime with the system's error code when it failed, else 0.
int CopyFileWithTime(const WideString &source, const WideString &target)
{
    const AnsiString from = platform::WideToUtf8(source);
    const AnsiString to = platform::WideToUtf8(target);
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info
    {
    };
    if (fd < 0)
        return errno;
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    // Folders, pipes and devices are refused before a writer for the target exists.
    if (error == 0 && !S_ISREG(info.st_mode))
        error = EINVAL;
    if (error == 0) {
        platform::AtomicFileWriter writer(to);
        error = !writer.Open() ? writer.SystemError() : CopyContents(fd, writer);
        if (error == 0 && !writer.Commit())
            error = writer.SystemError();
    }
    ::close(fd);
    if (error != 0)
        return error;
    // utimensat expects the access time first, then the modification time. They are set by path
    // after Commit, because before it that path does not yet name the new copy.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    return 0;
}

} // namespace

bool CopyFileKeepingTime(const WideString &source, const WideString &target)
{
    return CopyFileWithTime(source, target) == 0;
}

int MoveFileReplacing(const WideString &source, const WideString &target)
{
    const AnsiString from = platform::WideToUtf8(source);
    if (std::rename(from.c_str(), platform::WideToUtf8(target).c_str()) == 0)
        return 0;
    // EXDEV means the paths are on different file systems, where rename cannot work; the source is
    // deleted only once the copy has succeeded.
    if (errno != EXDEV)
        return errno;
    if (const int error = CopyFileWithTime(source, target); error != 0)
        return error;
    ::unlink(from.c_str());
    return 0;
}
