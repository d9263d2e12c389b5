#pragma once
// Writes a file so that readers only ever see the old content or the complete new one:
// the bytes go to a temporary file in the same folder, are flushed to the disk and then
// renamed over the target. A failure leaves the old file as it was.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Whether a committed file is flushed to the disk first. Scratch files the program makes
// for itself (parts unpacked for one load) need not outlive a crash, and thousands of
// flushes would cost more than the unpacking.
enum class FileDurability
{
    Flushed,
    Scratch,
};

class AtomicFileWriter
{
public:
    // path: UTF-8. A symbolic link is written through, so the link itself survives.
    explicit AtomicFileWriter(AnsiString path, FileDurability durability = FileDurability::Flushed);
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;
    // Drops the temporary file unless Commit succeeded.
    ~AtomicFileWriter();

    Status Open();
    // After a failed write every further call fails too.
    Status Write(const void *data, size_t n);
    // Overwrites bytes already written at offset (a header patched once its sizes are
    // known); the write position stays at the end.
    Status WriteAt(uint64_t offset, const void *data, size_t n);
    // Drops every byte written so far; the next write starts the file again.
    Status Truncate();
    // Flushes, closes and renames over the target; the writer is done afterwards.
    Status Commit();
    // The system's error code (errno) of the first failure; 0 before any.
    int SystemError() const { return systemError_; }

private:
    Status Fail(int32_t textId, int systemError);
    void Discard();

    AnsiString path_;
    AnsiString target_;
    AnsiString tempPath_;
    FileDurability durability_;
    int fd_ = -1;
    bool failed_ = false;
    int systemError_ = 0;
};

Status WriteFileAtomically(const AnsiString &path, std::string_view bytes);

} // namespace platform
