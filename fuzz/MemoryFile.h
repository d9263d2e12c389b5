#pragma once
// The fuzzer's input as a file, for readers that open a path: an anonymous file in
// memory, named through /proc, gone when the object is.
#include "platform/StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class MemoryFile
{
public:
    MemoryFile(const uint8_t *data, size_t size) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC))
    {
        for (size_t done = 0; fd_ >= 0 && done < size;) {
            const ssize_t n = write(fd_, data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
    }
    ~MemoryFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    WideString Path() const
    {
        const std::string path = "/proc/self/fd/" + std::to_string(fd_);
        return WideString(path.begin(), path.end());
    }

private:
    int fd_;
};
