/*
 * Supplies a Write file's bytes as a view, either straight onto the memory source or onto storage
 * filled from the file handle.
 */
#include "files/write/WriteFileImage.h"

#include "files/ReaderToolkit.h"
#include "files/TLoadContext.h"

#include <cerrno>
#include <unistd.h>

std::optional<std::string_view> LoadWriteFileBytes(TLoadContext &context, std::string &storage)
{
    if (context.IsMemorySource())
        return std::string_view(reinterpret_cast<const char *>(context.ReadPos),
                                static_cast<size_t>(context.End - context.ReadPos));
    if (context.FileSize < 0 || context.FileSize > kMaxWriteFileSize)
        return std::nullopt;
    storage.assign(static_cast<size_t>(context.FileSize), '\0');
    for (size_t done = 0; done < storage.size();) {
        // pread may deliver fewer bytes than asked, so the loop resumes at done; a zero result
        // means the file ended before FileSize and counts as failure.
        const ssize_t n = ::pread(context.FileHandle, storage.data() + done, storage.size() - done,
                                  static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            context.ReadFailed = true;
            throw LoaderReadError("read failed");
        }
        done += static_cast<size_t>(n);
    }
    // The view points into storage, which must outlive it unchanged.
    return storage;
}
