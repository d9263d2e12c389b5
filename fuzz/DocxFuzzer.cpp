// Any bytes read as a DOCX file through the loading driver. A package is loaded as it is;
// other bytes become the main part of a small stored package, so that the body reader
// sees them past the archive's checks.
#include "ReaderFuzzing.h"

#include "wordformats/WordFormatReaders.h"

#include <zlib.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Writes the low byte first, as ZIP stores its numbers. Bits above the low sixteen are dropped, so
// a larger value is cut without notice.
void Put16(std::string &out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

// Low half first, then high half: 0x04034B50 comes out as the bytes 50 4B 03 04, which is "PK" and
// two control bytes.
void Put32(std::string &out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A ZIP archive of stored entries.
std::string StoredZip(const std::vector<std::pair<std::string, std::string_view>> &entries)
{
    // One pass fills both: each entry's header and data go to zip, while its directory record
    // waits in directory until all entries are written.
    std::string zip, directory;
    for (const auto &[name, data] : entries) {
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size())));
        const auto size = static_cast<uint32_t>(data.size());
        // Taken before the local header is written, because the directory record must point at
        // that header and not at the data. The first entry gets 0.
        const auto offset = static_cast<uint32_t>(zip.size());
        Put32(zip, 0x04034B50);
        // Version 2.0 needed, no flags, method 0 (stored), then a zero time and date. As nothing
        // is compressed, the same size is written below for both the packed and the unpacked
        // length.
        for (uint32_t v : {20u, 0u, 0u, 0u, 0u})
            Put16(zip, v);
        Put32(zip, crc);
        Put32(zip, size);
        Put32(zip, size);
        Put16(zip, static_cast<uint32_t>(name.size()));
        Put16(zip, 0);
        zip += name;
        zip += data;
        Put32(directory, 0x02014B50);
        for (uint32_t v : {20u, 20u, 0u, 0u, 0u, 0u})
            Put16(directory, v);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<uint32_t>(name.size()));
        for (uint32_t v : {0u, 0u, 0u, 0u})
            Put16(directory, v);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += name;
    }
    // Must be read before the directory is appended, or the end record would point past it.
    const auto directoryOffset = static_cast<uint32_t>(zip.size());
    zip += directory;
    Put32(zip, 0x06054B50);
    Put16(zip, 0);
    Put16(zip, 0);
    // The entry count goes in twice, for this disk and for the whole archive; the two zeros before
    // it are disk numbers.
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put32(zip, static_cast<uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

constexpr std::string_view kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
    "PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
    "wordprocessingml.document.main+xml\"/></Types>";

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    RegisterWordFormatReaders();
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Keeps the casts to 32-bit sizes in StoredZip from cutting the length.
    if (size > INT32_MAX)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (bytes.starts_with("PK")) {
        LoadFromFile(data, size, dfDetect);
        return 0;
    }
    const std::string package =
        StoredZip({{"[Content_Types].xml", kContentTypes}, {"word/document.xml", bytes}});
    LoadFromFile(reinterpret_cast<const uint8_t *>(package.data()), package.size(), dfDocx);
    return 0;
}
