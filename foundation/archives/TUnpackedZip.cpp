/*
 * Lists a ZIP archive once, in the constructor, and inflates single entries later on request. List
 * finds the central directory through the end record, and ListRecord turns its records into items,
 * which are then sorted so that IndexOf can search them by halves. ExtractEntry checks the budget
 * and hands over to WriteEntry, which pulls chunks from an EntrySource, through Inflate or
 * CopyStored, into an EntrySink. The output is committed only when the sink has seen the declared
 * size and CRC.
 */
#include "foundation/archives/TUnpackedZip.h"

#include "foundation/archives/ZipFormat.h"
#include "foundation/archives/ZlibBlocks.h"
#include "platform/AtomicFile.h"
#include "platform/LittleEndianView.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr size_t kChunkSize = 65536;

// Reads exactly n bytes or fails. pread may deliver fewer than asked, so the loop goes on from
// where it stopped; a return of 0 means the file ended too early. The descriptor's own file
// position is not moved.
bool ReadAt(int fd, uint64_t offset, void *data, size_t n)
{
    auto *p = static_cast<char *>(data);
    while (n > 0) {
        const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        offset += static_cast<uint64_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

// Runs before the folder and name checks, so that a name such as "a\b" is judged and stored as
// "a/b".
WideString WithSlashes(WideString name)
{
    std::replace(name.begin(), name.end(), u'\\', u'/');
    return name;
}

// Reads an entry's stored bytes in chunks, never past its compressed size.
class EntrySource
{
public:
    EntrySource(int fd, const TZipEntry &entry)
        : fd_(fd), offset_(entry.DataOffset), left_(entry.CompressedSize)
    {
    }
    bool Exhausted() const { return left_ == 0; }
    // The next chunk; empty at the end or when the read fails (failed() tells).
    std::string_view Next()
    {
        // A compressed size of 70000 gives one chunk of 65536 bytes and one of 4464. The returned
        // view points into buffer_ and holds only until the next call.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left_, kChunkSize));
        if (n == 0 || !ReadAt(fd_, offset_, buffer_.get(), n)) {
            // Both the end and a read error return an empty view; only an error happens with bytes
            // still wanted.
            failed_ = n != 0;
            return {};
        }
        offset_ += n;
        left_ -= n;
        return {buffer_.get(), n};
    }
    bool failed() const { return failed_; }

private:
    int fd_;
    uint64_t offset_;
    uint64_t left_;
    std::unique_ptr<char[]> buffer_{new char[kChunkSize]};
    bool failed_ = false;
};

// Collects the output of one entry, refusing it once it passes the declared size.
class EntrySink
{
public:
    EntrySink(platform::AtomicFileWriter &file, uint32_t declared) : file_(file), left_(declared) {}
    bool Put(std::string_view bytes)
    {
        // Tested before writing, so surplus bytes do not reach the file: with 10 bytes declared
        // and 8 written, a chunk of 3 is refused.
        if (bytes.size() > left_)
            return false;
        left_ -= bytes.size();
        crc_ = Crc32Update(crc_, bytes);
        return bytes.empty() || file_.Write(bytes.data(), bytes.size());
    }
    // A remainder above zero means the entry came out too short; the CRC catches wrong content of
    // the right length.
    bool Complete(uint32_t crc) const { return left_ == 0 && crc_ == crc; }

private:
    platform::AtomicFileWriter &file_;
    uint64_t left_;
    uint32_t crc_ = 0;
};

bool CopyStored(EntrySource &source, EntrySink &sink)
{
    // A failed read yields an empty chunk, which Put accepts, so failed() has to be asked as well.
    while (!source.Exhausted())
        if (!sink.Put(source.Next()) || source.failed())
            return false;
    return true;
}

class InflateStream
{
public:
    InflateStream() { ok_ = inflateInit2(&z_, kZipWindowBits) == Z_OK; }
    ~InflateStream()
    {
        // inflateEnd may run only on a stream that inflateInit2 set up, and only once, which is
        // also why copying is deleted.
        if (ok_)
            inflateEnd(&z_);
    }
    InflateStream(const InflateStream &) = delete;
    InflateStream &operator=(const InflateStream &) = delete;
    bool ok() const { return ok_; }
    z_stream &z() { return z_; }

private:
    z_stream z_{};
    bool ok_ = false;
};

bool Inflate(EntrySource &source, EntrySink &sink)
{
    InflateStream stream;
    if (!stream.ok())
        return false;
    z_stream &z = stream.z();
    const std::unique_ptr<char[]> out(new char[kChunkSize]);
    for (;;) {
        // Refills only when zlib has used up the last chunk, since Next overwrites the same
        // buffer.
        if (z.avail_in == 0 && !source.Exhausted()) {
            const std::string_view chunk = source.Next();
            if (source.failed())
                return false;
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.data()));
            z.avail_in = static_cast<uInt>(chunk.size());
        }
        z.next_out = reinterpret_cast<Bytef *>(out.get());
        z.avail_out = kChunkSize;
        const int result = inflate(&z, Z_NO_FLUSH);
        const size_t produced = kChunkSize - z.avail_out;
        if (!sink.Put({out.get(), produced}))
            return false;
        // The end of the stream alone does not prove the entry good; WriteEntry still compares
        // size and CRC.
        if (result == Z_STREAM_END)
            return true;
        // Z_BUF_ERROR only says that this call made no progress, so it is tolerated. With no
        // output, no input and nothing left to read, the stream is cut short, and without this
        // test the loop would not end.
        const bool stuck = produced == 0 && z.avail_in == 0 && source.Exhausted();
        if ((result != Z_OK && result != Z_BUF_ERROR) || stuck)
            return false;
    }
}

} // namespace

TUnpackedZip::TUnpackedZip(int fd, const WideString &targetFolder, TZipBudget budget,
                           platform::FileDurability durability)
    : fd_(fd), budget_(budget), durability_(durability)
{
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    List(static_cast<uint64_t>(info.st_size), targetFolder);
    // Names that differ only in case keep their archive order, so a lookup finds the one listed
    // first.
    std::stable_sort(items_.begin(), items_.end(), [](const Item &a, const Item &b) {
        return platform::CompareIgnoreCase(a.Path, b.Path) < 0;
    });
}

void TUnpackedZip::List(uint64_t fileSize, const WideString &targetFolder)
{
    char head[4];
    char end[kZipEndRecordSize];
    // The size test comes first because the offset of the end record is a subtraction that would
    // wrap for a shorter file.
    if (fileSize < kZipEndRecordSize || !ReadAt(fd_, 0, head, sizeof head) ||
        !ReadAt(fd_, fileSize - kZipEndRecordSize, end, sizeof end))
        return;
    const platform::LittleEndianView first(std::string_view(head, sizeof head));
    const platform::LittleEndianView last(std::string_view(end, sizeof end));
    // An archive comment would move the end record: such archives are not read.
    if (first.U32(0) != kZipLocalSignature || last.U32(0) != kZipEndSignature || last.U16(20) != 0)
        return;
    const uint32_t count = last.U16(10);
    const uint64_t directorySize = last.U32(12);
    const uint64_t directoryOffset = last.U32(16);
    // The 32-bit fields are added as 64-bit values and cannot wrap. The test also keeps the
    // allocation below within the file's size.
    if (directoryOffset + directorySize > fileSize - kZipEndRecordSize)
        return;
    AnsiString directory(directorySize, '\0');
    if (!ReadAt(fd_, directoryOffset, directory.data(), directory.size()))
        return;
    const platform::LittleEndianView view(directory);
    size_t at = 0;
    for (uint32_t i = 0; i < count && view.Has(at, kZipCentralRecordSize); ++i) {
        // A central record is its fixed part followed by name, extra field and comment, whose
        // lengths stand at 28, 30 and 32. The walk stops at the first record that does not fit,
        // and items already listed remain.
        const size_t length =
            kZipCentralRecordSize + view.U16(at + 28) + view.U16(at + 30) + view.U16(at + 32);
        if (!view.Has(at, length) ||
            !ListRecord(view.Sub(at, length), fileSize, directoryOffset, targetFolder))
            return;
        at += length;
    }
}

// False ends the walk: a record that is no record, an encrypted entry, an unknown method
// or a local header that cannot be read. Folders and unsafe names are passed over.
bool TUnpackedZip::ListRecord(std::string_view record, uint64_t fileSize, uint64_t dataEnd,
                              const WideString &targetFolder)
{
    const platform::LittleEndianView central(record);
    const uint16_t flags = central.U16(8);
    const uint16_t method = central.U16(10);
    if (central.U32(0) != kZipCentralSignature || (flags & kZipFlagEncrypted) ||
        (method != kZipMethodStored && method != kZipMethodDeflated))
        return false;
    // The local header is read too, because its name and extra field may differ in length from
    // those in the central record, and the data begins after them.
    const uint64_t localOffset = central.U32(42);
    char fixed[kZipLocalHeaderSize];
    if (localOffset + kZipLocalHeaderSize > fileSize ||
        !ReadAt(fd_, localOffset, fixed, sizeof fixed))
        return false;
    const platform::LittleEndianView local(std::string_view(fixed, sizeof fixed));
    const uint16_t nameLength = local.U16(26);
    const uint64_t nameOffset = localOffset + kZipLocalHeaderSize;
    if (local.U32(0) != kZipLocalSignature || nameOffset + nameLength > fileSize)
        return false;
    AnsiString nameBytes(nameLength, '\0');
    if (!ReadAt(fd_, nameOffset, nameBytes.data(), nameBytes.size()))
        return false;
    const WideString name = WithSlashes(DecodeZipEntryName(nameBytes, flags));
    TZipEntry entry;
    // With a 30-byte header at offset 100, a name of 5 bytes and an extra field of 4, the data
    // starts at 139.
    entry.DataOffset = nameOffset + nameLength + local.U16(28);
    // Sizes and CRC come from the central record, as the format lets a local header leave them
    // zero and give them after the data.
    entry.Crc = central.U32(16);
    entry.CompressedSize = central.U32(20);
    entry.UncompressedSize = central.U32(24);
    entry.Compressed = method == kZipMethodDeflated;
    const bool folder = name.empty() || name.back() == u'/';
    // dataEnd is the start of the central directory, so an entry's data may not run into it.
    const bool inside = entry.DataOffset + entry.CompressedSize <= dataEnd;
    if (!folder && inside && IsSafeZipEntryName(name))
        items_.push_back({targetFolder + name, entry});
    return true;
}

int32_t TUnpackedZip::IndexOf(const WideString &entryPath) const
{
    // The comparison has to be the one the constructor sorted with. lower_bound yields the first
    // path not less than the one sought, which may be a different path, hence the equality test.
    auto it = std::lower_bound(items_.begin(), items_.end(), entryPath,
                               [](const Item &item, const WideString &path) {
                                   return platform::CompareIgnoreCase(item.Path, path) < 0;
                               });
    if (it == items_.end() || !platform::EqualIgnoreCase(it->Path, entryPath))
        return -1;
    return static_cast<int32_t>(it - items_.begin());
}

// The pointer stays good for the life of this object, since items_ does not change after the
// constructor.
const TZipEntry *TUnpackedZip::Find(const WideString &entryPath) const
{
    const int32_t index = IndexOf(entryPath);
    return index < 0 ? nullptr : &items_[index].Entry;
}

bool TUnpackedZip::WriteEntry(const TZipEntry &entry, const WideString &output) const
{
    const std::filesystem::path path(platform::WideToUtf8(output));
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    platform::AtomicFileWriter file(path.string(), durability_);
    if (!file.Open())
        return false;
    EntrySource source(fd_, entry);
    EntrySink sink(file, entry.UncompressedSize);
    const bool read = entry.Compressed ? Inflate(source, sink) : CopyStored(source, sink);
    // The order matters: Commit is reached only after a full read and a matching size and CRC.
    return read && sink.Complete(entry.Crc) && file.Commit();
}

// The sink stops an entry at its declared size, so a declared size within the budget
// holds the budget while the entry inflates.
bool TUnpackedZip::FitsBudget(const TZipEntry &entry)
{
    const uint64_t size = entry.UncompressedSize;
    // The quotient is rounded down and must stay below MaxRatio. With a limit of 100, 10 stored
    // bytes may declare 999 (99) but not 1000 (100). The floor of 1 avoids dividing by zero.
    const bool ratioFits = size <= budget_.RatioFreeBytes ||
                           size / std::max<uint64_t>(entry.CompressedSize, 1) < budget_.MaxRatio;
    // Testing inflated_ against the total first keeps the subtraction from wrapping.
    const bool fits = size <= budget_.MaxEntryBytes && inflated_ <= budget_.MaxTotalBytes &&
                      size <= budget_.MaxTotalBytes - inflated_ && ratioFits;
    budgetExceeded_ = budgetExceeded_ || !fits;
    return fits;
}

bool TUnpackedZip::ExtractEntry(const WideString &entryPath, const WideString &target)
{
    const int32_t index = IndexOf(entryPath);
    if (index < 0)
        return false;
    Item *item = &items_[index];
    // Only the entry's own path is remembered as done; a call with a target writes the file again.
    if (target.empty() && item->Entry.Extracted)
        return true;
    if (!FitsBudget(item->Entry))
        return false;
    // Charged before writing, so an extraction that fails later still uses up budget.
    inflated_ += item->Entry.UncompressedSize;
    if (!WriteEntry(item->Entry, target.empty() ? item->Path : target))
        return false;
    if (target.empty())
        item->Entry.Extracted = true;
    return true;
}
