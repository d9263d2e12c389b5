#pragma once
// Takes the right to write a file or folder away, as a user meets a file or folder that is
// not theirs to change, and gives it back at the end. The mode's write bits stop no one
// running as root, so there the file system's immutable flag does it.
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class WriteProtection
{
public:
    explicit WriteProtection(std::string path) : path_(std::move(path))
    {
        struct stat info
        {
        };
        if (::stat(path_.c_str(), &info) != 0)
            return;
        mode_ = info.st_mode & 07777;
        applied_ =
            ::geteuid() == 0 ? SetImmutable(true) : ::chmod(path_.c_str(), mode_ & ~0222) == 0;
    }
    ~WriteProtection()
    {
        if (applied_ && ::geteuid() == 0)
            SetImmutable(false);
        else if (applied_)
            ::chmod(path_.c_str(), mode_);
    }
    WriteProtection(const WriteProtection &) = delete;
    WriteProtection &operator=(const WriteProtection &) = delete;

    // False when the file system refused (a test then has nothing to show).
    bool Applied() const { return applied_; }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string path_;
    mode_t mode_ = 0;
    bool applied_ = false;
};
