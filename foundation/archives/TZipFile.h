#pragma once
// Writes a new ZIP archive entry by entry, streaming each file through deflate in 16 KB
// blocks and keeping only the central directory in memory. The archive goes to a
// temporary file beside its path and replaces a file of that name only when Finish
// succeeds, so a failed archive leaves nothing behind and an old file as it was.
#include "platform/AtomicFile.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

struct z_stream_s;

class TZipFile
{
public:
    TZipFile();
    ~TZipFile();
    TZipFile(const TZipFile &) = delete;
    TZipFile &operator=(const TZipFile &) = delete;

    Status CreateArchive(const WideString &path);
    // Adds the file under the entry name ("/" between folders). A name already added gets
    // " (2)", " (3)" ... before its extension. Any failure fails the whole archive.
    Status AddFile(const WideString &source, const WideString &entryName);
    // The next entry added is stored without compression.
    void StoreNextUncompressed() { storeNext_ = true; }
    // Writes the directory and replaces the archive's path; after a failure nothing is
    // written and the archive's path keeps what it had.
    Status Finish();

private:
    Status Fail(int32_t textId, const WideString &path);
    Status FailWrite();
    WideString UniqueName(const WideString &name) const;
    Status Write(std::string_view bytes);
    Status BeginEntry(const WideString &name, uint32_t dosDateTime, uint32_t attributes);
    Status WriteEntryData(std::string_view bytes);
    Status WriteDeflated(int flush);
    Status EndEntry();
    Status WriteDirectory();
    Status CopySource(int fd, const WideString &source);

    WideString path_;
    std::unique_ptr<platform::AtomicFileWriter> file_;
    std::set<WideString> names_;
    bool storeNext_ = false;
    bool failed_ = false;
    uint64_t position_ = 0;
    AnsiString directory_;
    uint32_t entryCount_ = 0;
    std::unique_ptr<z_stream_s> deflate_;
    std::unique_ptr<uint8_t[]> outBuffer_;
    // The open entry.
    bool deflating_ = false;
    uint32_t crc_ = 0;
    uint64_t inBytes_ = 0;
    uint64_t outBytes_ = 0;
    uint64_t localOffset_ = 0;
    AnsiString centralRecord_;
    AnsiString entryName_;
    uint32_t attributes_ = 0;
};
