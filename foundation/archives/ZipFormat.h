#pragma once
// The part of the published ZIP layout that the program's archives use: record
// signatures and sizes, the flags and methods, the limits of the 16- and 32-bit fields
// (no ZIP64), the CRC-32, DOS times and the rule for entry names.
#include "platform/StringTypes.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

constexpr uint32_t kZipLocalSignature = 0x04034B50;
constexpr uint32_t kZipCentralSignature = 0x02014B50;
constexpr uint32_t kZipEndSignature = 0x06054B50;
constexpr uint32_t kZipLocalHeaderSize = 30;
constexpr uint32_t kZipCentralRecordSize = 46;
constexpr uint32_t kZipEndRecordSize = 22;
constexpr uint16_t kZipVersion = 20;

constexpr uint16_t kZipFlagEncrypted = 0x0001;
constexpr uint16_t kZipFlagMaximumCompression = 0x0002;
constexpr uint16_t kZipFlagUtf8Name = 0x0800;
constexpr uint16_t kZipMethodStored = 0;
constexpr uint16_t kZipMethodDeflated = 8;

// Raw deflate: window bits 15 without the zlib header, level 9, memory level 9.
constexpr int kZipWindowBits = -15;
constexpr int kZipDeflateLevel = 9;
constexpr int kZipMemoryLevel = 9;

// What the fields can hold: sizes and offsets stay below 4 GiB (0xFFFFFFFF itself marks
// ZIP64, which is not written) and an archive holds at most 65,535 entries.
constexpr uint64_t kZipMaxSize = 0xFFFFFFFEu;
constexpr uint32_t kZipMaxEntries = 0xFFFF;

// Windows file attributes kept in the external attributes.
constexpr uint32_t kZipAttrReadOnly = 0x01;
constexpr uint32_t kZipAttrArchive = 0x20;

// Whether the CRC-32 of zlib gives the published check value; the start-up check.
bool Crc32Works();

// The local time of the moment as DOS time (low 16 bits) and date (high 16 bits); times
// before 1980 are taken as 1 January 1980.
uint32_t DosDateTimeOf(std::time_t moment);

struct ZipEntryName
{
    AnsiString Bytes;
    uint16_t Flags = 0; // kZipFlagUtf8Name or 0
};
// Plain ASCII names are stored in the OEM code page without the flag, others as UTF-8 with
// it. Nothing when the name is empty or too long for its field.
std::optional<ZipEntryName> EncodeZipEntryName(const WideString &name);
WideString DecodeZipEntryName(std::string_view bytes, uint16_t flags);

// Whether an entry name stays inside the folder it is extracted to: no "..", no absolute
// name, no drive letter, no control characters. "\" counts as a separator too.
bool IsSafeZipEntryName(std::u16string_view name);
