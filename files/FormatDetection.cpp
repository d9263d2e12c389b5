/*
 * Tests a source against signatures, mostly in the bytes already buffered at the read position.
 * DetectFormat walks a fixed order of tests and falls back on plain text. The DOC test goes
 * further: it reads the whole source, opens it as a compound file and leaves the storage, the
 * header and its verdict in the context, so a second call answers from there.
 */
#include "files/FormatDetection.h"

#include "files/LoaderPackage.h"

#include "document/TDocFormat.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// Bytes at the read position: the first fill of the file, at most 32,768 of them.
std::string_view Head(const TLoadContext &context)
{
    return {reinterpret_cast<const char *>(context.ReadPos),
            static_cast<size_t>(context.End - context.ReadPos)};
}

int64_t SourceSize(const TLoadContext &context)
{
    return context.IsMemorySource() ? context.Options.BufferLength : context.FileSize;
}

// Gives 0 when fewer than two bytes remain, so a short source fails a comparison with a nonzero
// value. The bytes 31 BE read as 0xBE31.
uint16_t WordAt(std::string_view head, size_t offset)
{
    if (offset + 2 > head.size())
        return 0;
    return platform::ReadLittleEndian16(head.data() + offset);
}

bool IsRtf(const TLoadContext &context)
{
    const std::string_view head = Head(context);
    // The prefix has five characters, yet six bytes are required, so a source of just the prefix
    // is not RTF.
    return SourceSize(context) >= 6 && head.size() >= 6 && head.substr(0, 5) == "{\\rtf";
}

bool IsEncrypted(const TLoadContext &context)
{
    return !context.IsMemorySource() && context.FileSize >= kEncryptedMinimumFileSize &&
           Head(context).substr(0, kEncryptedFormatPrefix.size()) == kEncryptedFormatPrefix;
}

bool IsWrite(const TLoadContext &context)
{
    const std::string_view head = Head(context);
    const int64_t size = SourceSize(context);
    const uint16_t ident = WordAt(head, 0);
    // All conditions must hold: a 300-byte file fails at once, because 300 % 128 is 44, whatever
    // its first word.
    return size > 0 && size % 128 == 0 && (ident == 0xBE31 || ident == 0xBE32) &&
           WordAt(head, 4) == 0xAB00 && WordAt(head, 96) != 0;
}

constexpr uint16_t kWord6Ident = 0xA5DC;
constexpr uint16_t kWord97Ident = 0xA5EC;
constexpr uint16_t kFirstWordFib = 101;

// The whole source, read without moving the file position.
std::optional<std::string> SourceBytes(const TLoadContext &context)
{
    if (context.IsMemorySource())
        return std::string(reinterpret_cast<const char *>(context.Options.Buffer),
                           static_cast<size_t>(std::max(context.Options.BufferLength, 0)));
    std::string bytes(static_cast<size_t>(std::max<int64_t>(context.FileSize, 0)), '\0');
    // pread may return fewer bytes than asked, hence the loop; a file that ends before FileSize
    // bytes gives nullopt rather than a string padded with zeros.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(context.FileHandle, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(done));
        if (n <= 0)
            return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return bytes;
}

bool IsWordFileHeader(std::string_view header)
{
    const uint16_t ident = WordAt(header, 0);
    return (ident == kWord6Ident || ident == kWord97Ident) && WordAt(header, 2) >= kFirstWordFib;
}

bool IsZip(std::string_view head)
{
    return head.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

// The name of the entry whose local header stands at offset.
std::string_view ZipEntryNameAt(std::string_view head, size_t offset)
{
    // A ZIP local header has 30 fixed bytes, with the name length at offset 26, and the name
    // follows. A name that runs past the buffered bytes gives an empty view.
    const size_t length = WordAt(head, offset + 26);
    if (offset + 30 + length > head.size())
        return {};
    return head.substr(offset + 30, length);
}

// ODT packages store their "mimetype" entry first and uncompressed.
bool IsOdtPackage(const TLoadContext &context)
{
    const std::string_view head = Head(context);
    constexpr std::string_view mime = kOdtTextMimeType;
    // Method 0 at offset 8 means stored, so the MIME type can be compared as plain bytes. The name
    // test comes before it and ensures that the fixed header is buffered.
    if (!IsZip(head) || ZipEntryNameAt(head, 0) != "mimetype" || WordAt(head, 8) != 0 ||
        WordAt(head, 18) != mime.size())
        return false;
    // The data follows the fixed header, the 8 letters of "mimetype" and the extra field: with no
    // extra field that is offset 38.
    const size_t data = 30 + 8 + WordAt(head, 28);
    return head.size() >= data + mime.size() && head.substr(data, mime.size()) == mime;
}

} // namespace

bool DetectWordStorage(TLoadContext &context)
{
    if (context.WordStorageState != 0)
        return context.WordStorageState == 1;
    // Marked as not Word first, so each early return below leaves that answer; only passing the
    // full test changes it to 1. A state of 0 means not tested yet.
    context.WordStorageState = 2;
    if (!platform::CompoundFile::HasSignature(Head(context)))
        return false;
    std::optional<std::string> bytes = SourceBytes(context);
    if (!bytes)
        return false;
    auto storage = platform::CompoundFile::Open(std::move(*bytes));
    if (!storage)
        return false;
    auto stream = storage->OpenStream(u"WordDocument");
    std::string header(kWordFileHeaderSize, '\0');
    if (!stream || !stream->ReadAt(0, header.data(), header.size()) || !IsWordFileHeader(header))
        return false;
    context.WordStorage = std::move(*storage);
    context.WordFileHeader = std::move(header);
    context.WordStorageState = 1;
    return true;
}

bool DetectFormatIs(int32_t format, TLoadContext &context)
{
    switch (format) {
    case dfRtf:
        return IsRtf(context);
    case dfDoc:
        return DetectWordStorage(context);
    case dfDocx:
        return DetectDocxPackage(context);
    case dfOdt:
        // DetectOdtPackage is asked only when the quick look at the first entry fails.
        return IsOdtPackage(context) || DetectOdtPackage(context);
    case dfEncrypted:
        return IsEncrypted(context);
    case dfWrite:
        return IsWrite(context);
    default:
        return true;
    }
}

int32_t DetectFormat(TLoadContext &context)
{
    // Plain text is left out because DetectFormatIs would accept it for any source.
    static constexpr std::array<int32_t, 6> order = {dfRtf, dfDocx, dfEncrypted,
                                                     dfDoc, dfOdt,  dfWrite};
    for (int32_t format : order)
        if (DetectFormatIs(format, context))
            return format;
    return dfText;
}
