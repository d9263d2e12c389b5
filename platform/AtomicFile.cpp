/*
 * Replaces a file by writing a locked temporary file beside it and renaming that over the target.
 * The calls run Open, then Write, WriteAt or Truncate as needed, then Commit; fd_ and tempPath_
 * tell how far the writer has come. Each error goes through Fail, which drops the temporary file,
 * so later calls stop at their first check. The destructor does the same cleanup for a writer that
 * was abandoned before Commit. The lock on the temporary file lets a later Open tell a running
 * writer's file from one left behind.
 */
#include "platform/AtomicFile.h"

#include "embedded/UITextIds.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Long names would push the temporary name past the file system's limit.
constexpr size_t kMaxBaseInTempName = 200;

AnsiString FollowSymbolicLink(const AnsiString &path)
{
    // lstat looks at the link itself; stat would follow it and never report a link.
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char *resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    AnsiString target(resolved);
    // realpath allocates the buffer when it is given null, so it has to be freed here.
    std::free(resolved);
    return target;
}

constexpr size_t kSuffixDigits = 16;
constexpr std::string_view kTempEnding = ".tmp";

AnsiString RandomSuffix()
{
    static std::random_device source;
    char text[kSuffixDigits + 1];
    // Each call of source gives 32 bits, printed as 8 hex digits; two of them fill the 16 that
    // IsTemporaryNameOf expects. A change of the format has to be made in both places.
    std::snprintf(text, sizeof text, "%08x%08x", source(), source());
    return text;
}

// ".BASE.<16 hex digits>.tmp": the name Open gives a target's temporary file.
bool IsTemporaryNameOf(std::string_view name, const AnsiString &base)
{
    // The stem is a dot, the base and a dot. For "a.txt" it is 7 characters long, so a matching
    // name has 7 + 16 + 4 = 27. The length is compared first, which keeps the index and substr
    // calls below in range.
    const size_t stem = 1 + base.size() + 1;
    if (name.size() != stem + kSuffixDigits + kTempEnding.size() || name[0] != '.' ||
        name.substr(1, base.size()) != base || name[stem - 1] != '.' ||
        !name.ends_with(kTempEnding))
        return false;
    const std::string_view digits = name.substr(stem, kSuffixDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A writer holds a lock on its temporary file until the rename, so a file of that name
// that can be locked was left by a writer that died (a killed process, a crash).
void RemoveIfAbandoned(const AnsiString &path)
{
    // O_NOFOLLOW refuses a symbolic link of that name, and O_NONBLOCK keeps the open from hanging
    // on a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    // The lock is tried last and without waiting: it fails at once while a live writer holds it,
    // and the file stays.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlink(path.c_str());
    ::close(fd);
}

// Temporary files of earlier writes of the same target whose writer never finished.
void RemoveAbandonedTemporaries(const AnsiString &folder, const AnsiString &base)
{
    DIR *dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    // The names are gathered first and removed after closedir, so the folder does not change while
    // readdir walks it.
    std::vector<AnsiString> abandoned;
    while (const dirent *entry = readdir(dir))
        if (IsTemporaryNameOf(entry->d_name, base))
            abandoned.push_back(folder + entry->d_name);
    closedir(dir);
    for (const AnsiString &path : abandoned)
        RemoveIfAbandoned(path);
}

void SyncFolder(const AnsiString &folder)
{
    // Makes the rename itself durable; some file systems refuse and that is harmless.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(AnsiString path, FileDurability durability)
    : path_(std::move(path)), target_(FollowSymbolicLink(path_)), durability_(durability)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

// Only the first error code is kept. Later calls arrive with EBADF because Discard closed the
// file, and that must not hide the real cause. The message names the path the caller gave, not the
// resolved link target.
Status AtomicFileWriter::Fail(int32_t textId, int systemError)
{
    if (!failed_)
        systemError_ = systemError;
    failed_ = true;
    Discard();
    return Status::Fail(textId, {Utf8ToWide(path_)});
}

// Can be called repeatedly: the descriptor and the name are reset once dealt with. After a
// successful Commit both are already empty, so the destructor removes nothing.
void AtomicFileWriter::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty())
        unlink(tempPath_.c_str());
    tempPath_.clear();
}

Status AtomicFileWriter::Open()
{
    size_t slash = target_.rfind('/');
    AnsiString folder = slash == AnsiString::npos ? "." : target_.substr(0, slash + 1);
    AnsiString base = target_.substr(slash == AnsiString::npos ? 0 : slash + 1);
    // A path that ends in a slash, such as "out/", leaves no file name.
    if (base.empty())
        return Fail(kTextCannotCreateFile, EISDIR);
    // With 200 bytes of base the temporary name has at most 1 + 200 + 1 + 16 + 4 = 222. The cut
    // comes before the cleanup, so that the cleanup looks for the same shortened name as the one
    // created below.
    base.resize(std::min(base.size(), kMaxBaseInTempName));
    if (durability_ == FileDurability::Flushed)
        RemoveAbandonedTemporaries(folder, base);
    // O_EXCL makes the open fail if the name is taken. Only that case is tried again with a new
    // suffix; other errors end the loop at once.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        tempPath_ = folder + "." + base + "." + RandomSuffix() + ".tmp";
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        // errno is saved before other calls can change it. The name is cleared because nothing was
        // created under it, and Discard would otherwise unlink a file belonging to someone else.
        const int error = errno;
        tempPath_.clear();
        return Fail(kTextCannotCreateFile, error);
    }
    flock(fd_, LOCK_EX | LOCK_NB); // held until the rename: the file is in use
    struct stat st;
    // The rename puts a new file in place of the old one, so the old permission bits are copied
    // over. A new target keeps 0666 less the umask.
    if (stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        fchmod(fd_, st.st_mode & 07777);
    return Status::Ok();
}

Status AtomicFileWriter::Write(const void *data, size_t n)
{
    if (failed_ || fd_ < 0)
        return Fail(kTextErrorWritingFile, EBADF);
    const char *p = static_cast<const char *>(data);
    while (n > 0) {
        ssize_t written = ::write(fd_, p, n);
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 is treated as a full disk; going on would loop forever without progress. A
        // short write is normal, and the loop sends the rest.
        if (written <= 0)
            return Fail(kTextErrorWritingFile, written < 0 ? errno : ENOSPC);
        p += written;
        n -= static_cast<size_t>(written);
    }
    return Status::Ok();
}

Status AtomicFileWriter::WriteAt(uint64_t offset, const void *data, size_t n)
{
    if (failed_ || fd_ < 0)
        return Fail(kTextErrorWritingFile, EBADF);
    const char *p = static_cast<const char *>(data);
    while (n > 0) {
        // pwrite leaves the file position alone, so a following Write still appends where the last
        // one stopped.
        ssize_t written = ::pwrite(fd_, p, n, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(kTextErrorWritingFile, written < 0 ? errno : ENOSPC);
        p += written;
        offset += static_cast<uint64_t>(written);
        n -= static_cast<size_t>(written);
    }
    return Status::Ok();
}

Status AtomicFileWriter::Truncate()
{
    if (failed_ || fd_ < 0)
        return Fail(kTextErrorWritingFile, EBADF);
    // ftruncate does not move the position. Without the seek the next write would land at the old
    // offset and leave a gap of zeros before it.
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
        return Fail(kTextErrorWritingFile, errno);
    return Status::Ok();
}

Status AtomicFileWriter::Commit()
{
    if (failed_ || fd_ < 0)
        return Fail(kTextErrorWritingFile, EBADF);
    const bool flushed = durability_ == FileDurability::Flushed;
    // The contents reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete data.
    if (flushed && fsync(fd_) != 0)
        return Fail(kTextErrorWritingFile, errno);
    // Renamed while still open, so that the lock keeps the file ours up to the rename.
    if (rename(tempPath_.c_str(), target_.c_str()) != 0)
        return Fail(kTextErrorWritingFile, errno);
    // After the rename the temporary name no longer exists, and fd_ is reset before the close. If
    // close fails, Fail therefore neither unlinks anything nor closes the descriptor a second
    // time.
    tempPath_.clear();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return Fail(kTextErrorWritingFile, errno);
    if (!flushed)
        return Status::Ok();
    size_t slash = target_.rfind('/');
    SyncFolder(slash == AnsiString::npos ? AnsiString(".") : target_.substr(0, slash + 1));
    return Status::Ok();
}

Status WriteFileAtomically(const AnsiString &path, std::string_view bytes)
{
    // The early returns below rely on the destructor to drop the temporary file.
    AtomicFileWriter writer(path);
    if (Status s = writer.Open(); !s)
        return s;
    if (Status s = writer.Write(bytes.data(), bytes.size()); !s)
        return s;
    return writer.Commit();
}

} // namespace platform
