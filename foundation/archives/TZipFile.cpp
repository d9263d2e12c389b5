/*
 * Writes a ZIP archive front to back into a file that takes its final place only at the end. The
 * calls run CreateArchive, AddFile for each source, then Finish. AddFile writes a local header
 * with empty sizes, streams the data behind it, then patches the header and appends a central
 * record to directory_, which Finish writes last. position_ tracks the archive offset throughout,
 * and after an error failed_ makes later AddFile calls fail and keeps Finish from committing.
 */
#include "foundation/archives/TZipFile.h"

#include "embedded/UITextIds.h"
#include "foundation/archives/ZipFormat.h"
#include "foundation/archives/ZipHandOffs.h"
#include "foundation/archives/ZlibBlocks.h"
#include "platform/Unicode.h"

#include <array>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr size_t kBlockSize = 16384;
// Signature 4, version 2, flags 2, method 2 and date 4 bytes make 14. It has to follow any change
// to the local header in BeginEntry.
constexpr uint32_t kCrcFieldOffset = 14;

// ZIP stores the low byte first: 0x1234 becomes 34 12. PutU32 builds on this, so 0x12345678
// becomes 78 56 34 12.
void PutU16(AnsiString &out, uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutU32(AnsiString &out, uint32_t value)
{
    PutU16(out, static_cast<uint16_t>(value));
    PutU16(out, static_cast<uint16_t>(value >> 16));
}

// 0x20 always; 0x01 when the owner may not write the file.
uint32_t WindowsAttributes(const struct stat &info)
{
    return kZipAttrArchive | ((info.st_mode & S_IWUSR) ? 0 : kZipAttrReadOnly);
}

// Closes the descriptor on every way out of AddFile. A failed open leaves -1, which the user has
// to test.
class SourceFile
{
public:
    explicit SourceFile(const WideString &path)
        : fd_(::open(platform::WideToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~SourceFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SourceFile(const SourceFile &) = delete;
    SourceFile &operator=(const SourceFile &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

TZipFile::TZipFile() : deflate_(std::make_unique<z_stream_s>()), outBuffer_(new uint8_t[kBlockSize])
{
}

TZipFile::~TZipFile()
{
    // Still set when an entry broke off before EndEntry; zlib's memory is then released here.
    if (deflating_)
        deflateEnd(deflate_.get());
}

Status TZipFile::Fail(int32_t textId, const WideString &path)
{
    failed_ = true;
    return Status::Fail(textId, {path});
}

Status TZipFile::FailWrite()
{
    return Fail(kTextErrorWritingFile, path_);
}

Status TZipFile::CreateArchive(const WideString &path)
{
    path_ = path;
    file_ = std::make_unique<platform::AtomicFileWriter>(platform::WideToUtf8(path));
    if (Status opened = file_->Open(); !opened) {
        failed_ = true;
        return opened;
    }
    return Status::Ok();
}

Status TZipFile::Write(std::string_view bytes)
{
    // Offsets are later cast to 32 bits, so the limit is enforced before the bytes go out.
    // position_ moves only after a successful write.
    if (position_ + bytes.size() > kZipMaxSize || !file_->Write(bytes.data(), bytes.size()))
        return FailWrite();
    position_ += bytes.size();
    return Status::Ok();
}

WideString TZipFile::UniqueName(const WideString &name) const
{
    if (!names_.contains(name))
        return name;
    // The number goes before the extension: if "docs/a.txt" is taken, "docs/a (2).txt" is tried,
    // then (3). A dot before the last slash belongs to a folder, so "v1.0/readme" becomes
    // "v1.0/readme (2)".
    const size_t slash = name.rfind(u'/');
    size_t dot = name.rfind(u'.');
    if (dot == WideString::npos || (slash != WideString::npos && dot < slash))
        dot = name.size();
    for (int n = 2;; ++n) {
        WideString candidate = name.substr(0, dot) + u" (" +
                               platform::Utf8ToWide(std::to_string(n)) + u")" + name.substr(dot);
        if (!names_.contains(candidate))
            return candidate;
    }
}

Status TZipFile::BeginEntry(const WideString &name, uint32_t dosDateTime, uint32_t attributes)
{
    const std::optional<ZipEntryName> encoded = EncodeZipEntryName(name);
    if (!encoded || entryCount_ >= kZipMaxEntries)
        return FailWrite();
    const bool store = storeNext_;
    // The wish to store holds for one entry; the next is deflated unless it is set again.
    storeNext_ = false;
    const uint16_t flags = encoded->Flags | (store ? 0 : kZipFlagMaximumCompression);
    const uint16_t method = store ? kZipMethodStored : kZipMethodDeflated;
    // Taken before the header is written: EndEntry needs it to patch the header and to point the
    // central record at it.
    localOffset_ = position_;
    AnsiString local;
    PutU32(local, kZipLocalSignature);
    PutU16(local, kZipVersion);
    PutU16(local, flags);
    PutU16(local, method);
    PutU32(local, dosDateTime);
    PutU32(local, 0); // CRC-32 and both sizes, patched when the entry ends
    PutU32(local, 0);
    PutU32(local, 0);
    PutU16(local, static_cast<uint16_t>(encoded->Bytes.size()));
    PutU16(local, 0);
    local += encoded->Bytes;
    // The central record up to its CRC field; EndEntry completes it.
    centralRecord_.clear();
    PutU32(centralRecord_, kZipCentralSignature);
    PutU16(centralRecord_, kZipVersion);
    PutU16(centralRecord_, kZipVersion);
    PutU16(centralRecord_, flags);
    PutU16(centralRecord_, method);
    PutU32(centralRecord_, dosDateTime);
    entryName_ = encoded->Bytes;
    attributes_ = attributes;
    crc_ = 0;
    inBytes_ = outBytes_ = 0;
    if (!store) {
        *deflate_ = {};
        if (deflateInit2(deflate_.get(), kZipDeflateLevel, Z_DEFLATED, kZipWindowBits,
                         kZipMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            return FailWrite();
        // Set only once deflateInit2 has succeeded, so deflateEnd is not called on a stream that
        // was never set up.
        deflating_ = true;
    }
    return Write(local);
}

// Repeats deflate until zlib has nothing more to give. Z_BUF_ERROR is let through: it can follow a
// call that exactly filled the buffer and means only that nothing was left to do.
Status TZipFile::WriteDeflated(int flush)
{
    z_stream_s &z = *deflate_;
    for (;;) {
        z.next_out = outBuffer_.get();
        z.avail_out = kBlockSize;
        const int result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR)
            return FailWrite();
        const size_t produced = kBlockSize - z.avail_out;
        outBytes_ += produced;
        if (produced > 0)
            if (Status written = Write({reinterpret_cast<char *>(outBuffer_.get()), produced});
                !written)
                return written;
        // When finishing, only Z_STREAM_END counts. Otherwise, space left in the 16384-byte buffer
        // shows that all input was taken, while a full buffer may hide more output.
        if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_out != 0)
            return Status::Ok();
    }
}

Status TZipFile::WriteEntryData(std::string_view bytes)
{
    // The CRC and inBytes_ cover the bytes before compression, whichever method is used.
    crc_ = Crc32Update(crc_, bytes);
    inBytes_ += bytes.size();
    // Counts what is really read, so a source that grows after AddFile checked its size is still
    // stopped.
    if (inBytes_ > kZipMaxSize)
        return FailWrite();
    if (!deflating_) {
        outBytes_ += bytes.size();
        return Write(bytes);
    }
    // zlib keeps this pointer, but WriteDeflated returns success only when the input is used up,
    // so the caller may reuse its block.
    deflate_->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    deflate_->avail_in = static_cast<uInt>(bytes.size());
    return WriteDeflated(Z_NO_FLUSH);
}

Status TZipFile::EndEntry()
{
    if (deflating_) {
        Status finished = WriteDeflated(Z_FINISH);
        // Released before the result is looked at, so a failed finish does not leak, and the
        // destructor finds nothing left to do.
        deflateEnd(deflate_.get());
        deflating_ = false;
        if (!finished)
            return finished;
    }
    if (outBytes_ > kZipMaxSize)
        return FailWrite();
    AnsiString sizes;
    // Both headers hold CRC, compressed size and uncompressed size in this order, so one string
    // serves the patch and the central record.
    PutU32(sizes, crc_);
    PutU32(sizes, static_cast<uint32_t>(outBytes_));
    PutU32(sizes, static_cast<uint32_t>(inBytes_));
    if (!file_->WriteAt(localOffset_ + kCrcFieldOffset, sizes.data(), sizes.size()))
        return FailWrite();
    centralRecord_ += sizes;
    PutU16(centralRecord_, static_cast<uint16_t>(entryName_.size()));
    PutU16(centralRecord_, 0); // extra
    PutU16(centralRecord_, 0); // comment
    PutU16(centralRecord_, 0); // disk
    PutU16(centralRecord_, 0); // internal attributes
    PutU32(centralRecord_, attributes_);
    PutU32(centralRecord_, static_cast<uint32_t>(localOffset_));
    centralRecord_ += entryName_;
    // Joined to the directory only now, so an entry that failed midway is not listed.
    directory_ += centralRecord_;
    ++entryCount_;
    return Status::Ok();
}

Status TZipFile::CopySource(int fd, const WideString &source)
{
    ZipHandOffs &handOffs = GetZipHandOffs();
    // Bytes handed over in memory replace the file's content when the path matches. They are moved
    // out, so they serve one entry only, and fd is not read.
    if (handOffs.InMemoryFile && source == handOffs.InMemoryFilePath) {
        const std::unique_ptr<AnsiString> bytes = std::move(handOffs.InMemoryFile);
        handOffs.InMemoryFilePath.clear();
        return WriteEntryData(*bytes);
    }
    std::array<char, kBlockSize> block;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(kTextErrorReadingFile, source);
        if (n == 0)
            return Status::Ok();
        if (Status written = WriteEntryData({block.data(), static_cast<size_t>(n)}); !written)
            return written;
    }
}

Status TZipFile::AddFile(const WideString &source, const WideString &entryName)
{
    if (failed_ || !file_)
        return FailWrite();
    const SourceFile input(source);
    struct stat info
    {
    };
    if (input.fd() < 0 || ::fstat(input.fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return Fail(kTextCannotOpenFile, source);
    // Too large for the fields: refused before a byte of it is read.
    if (static_cast<uint64_t>(info.st_size) > kZipMaxSize)
        return FailWrite();
    const WideString name = UniqueName(entryName);
    Status status = BeginEntry(name, DosDateTimeOf(info.st_mtime), WindowsAttributes(info));
    if (status)
        status = CopySource(input.fd(), source);
    if (status)
        status = EndEntry();
    if (!status) {
        // A broken entry leaves a partial header or data in the archive, so the whole archive
        // counts as failed.
        failed_ = true;
        return status;
    }
    // Recorded only after success, under the name actually used, for UniqueName to check next
    // time.
    names_.insert(name);
    return Status::Ok();
}

Status TZipFile::Finish()
{
    Status status = failed_ || !file_ ? FailWrite() : WriteDirectory();
    if (status)
        status = file_->Commit();
    // A failed archive's temporary file goes at once.
    file_.reset();
    // With file_ gone, later AddFile or Finish calls fail even after a success.
    failed_ = !status;
    return status;
}

Status TZipFile::WriteDirectory()
{
    // Noted before the directory is written, because the end record has to point at its first
    // byte.
    const uint64_t directoryOffset = position_;
    AnsiString end;
    PutU32(end, kZipEndSignature);
    PutU16(end, 0);
    PutU16(end, 0);
    // The format wants the count for this disk and for the whole archive; with one disk they are
    // equal.
    PutU16(end, static_cast<uint16_t>(entryCount_));
    PutU16(end, static_cast<uint16_t>(entryCount_));
    PutU32(end, static_cast<uint32_t>(directory_.size()));
    PutU32(end, static_cast<uint32_t>(directoryOffset));
    // No archive comment follows, so the end record is the very end of the file, where
    // TUnpackedZip looks for it.
    PutU16(end, 0);
    if (Status written = Write(directory_); !written)
        return written;
    return Write(end);
}
