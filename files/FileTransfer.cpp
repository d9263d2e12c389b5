#include "files/FileTransfer.h"

#include "platform/AtomicFile.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CopyContents(int source, platform::AtomicFileWriter &writer)
{
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(source, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writer.Write(block, static_cast<size_t>(n)))
            return false;
    }
}

} // namespace

bool CopyFileKeepingTime(const WideString &source, const WideString &target)
{
    const AnsiString from = platform::WideToUtf8(source);
    const AnsiString to = platform::WideToUtf8(target);
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info
    {
    };
    if (fd < 0)
        return false;
    bool copied = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        platform::AtomicFileWriter writer(to);
        copied = writer.Open() && CopyContents(fd, writer) && writer.Commit();
    }
    ::close(fd);
    if (!copied)
        return false;
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    return true;
}

bool MoveFileReplacing(const WideString &source, const WideString &target)
{
    const AnsiString from = platform::WideToUtf8(source);
    if (std::rename(from.c_str(), platform::WideToUtf8(target).c_str()) == 0)
        return true;
    if (errno != EXDEV || !CopyFileKeepingTime(source, target))
        return false;
    ::unlink(from.c_str());
    return true;
}
