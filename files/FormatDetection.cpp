#include "files/FormatDetection.h"

#include "files/LoaderPackage.h"

#include "document/TDocFormat.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>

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

uint16_t WordAt(std::string_view head, size_t offset)
{
    if (offset + 2 > head.size())
        return 0;
    return platform::ReadLittleEndian16(head.data() + offset);
}

bool IsRtf(const TLoadContext &context)
{
    const std::string_view head = Head(context);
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
    return size > 0 && size % 128 == 0 && (ident == 0xBE31 || ident == 0xBE32) &&
           WordAt(head, 4) == 0xAB00 && WordAt(head, 96) != 0;
}

// The OLE compound-file signature; the Word stream inside is checked by the DOC reader,
// which opens the storage.
bool IsWordStorage(const TLoadContext &context)
{
    static constexpr char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    return Head(context).substr(0, 8) == std::string_view(signature, 8);
}

bool IsZip(std::string_view head)
{
    return head.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

// The name of the entry whose local header stands at offset.
std::string_view ZipEntryNameAt(std::string_view head, size_t offset)
{
    const size_t length = WordAt(head, offset + 26);
    if (offset + 30 + length > head.size())
        return {};
    return head.substr(offset + 30, length);
}

// ODT packages store their "mimetype" entry first and uncompressed.
bool IsOdtPackage(const TLoadContext &context)
{
    const std::string_view head = Head(context);
    static constexpr std::string_view mime = "application/vnd.oasis.opendocument.text";
    if (!IsZip(head) || ZipEntryNameAt(head, 0) != "mimetype" || WordAt(head, 8) != 0 ||
        WordAt(head, 18) != mime.size())
        return false;
    const size_t data = 30 + 8 + WordAt(head, 28);
    return head.size() >= data + mime.size() && head.substr(data, mime.size()) == mime;
}

} // namespace

bool DetectFormatIs(int32_t format, TLoadContext &context)
{
    switch (format) {
    case dfRtf:
        return IsRtf(context);
    case dfDoc:
        return IsWordStorage(context);
    case dfDocx:
        return DetectDocxPackage(context);
    case dfOdt:
        return IsOdtPackage(context);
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
    static constexpr std::array<int32_t, 6> order = {dfRtf, dfDocx, dfEncrypted,
                                                     dfDoc, dfOdt,  dfWrite};
    for (int32_t format : order)
        if (DetectFormatIs(format, context))
            return format;
    return dfText;
}
