#pragma once
// The byte layout of a compound file (OLE structured storage) shared by its reader and
// writer: a 512-byte header, then sectors of 512 (version 3) or 4096 (version 4) bytes
// chained through the file allocation table (FAT); streams below the mini-stream cutoff
// live in 64-byte mini sectors inside the root entry's stream, chained through the mini
// FAT. The directory is an array of 128-byte entries; the children of a storage form a
// red-black tree ordered by name length, then by the upper-case name.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::cfb {

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr size_t kHeaderSize = 512;
constexpr uint16_t kByteOrderMark = 0xFFFE;
constexpr uint16_t kMinorVersion = 0x003E;
constexpr uint16_t kSectorShift3 = 9;
constexpr uint16_t kSectorShift4 = 12;
constexpr uint16_t kMiniSectorShift = 6;
constexpr size_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr size_t kHeaderDifatCount = 109;

// Header fields.
constexpr size_t kOffMinorVersion = 0x18;
constexpr size_t kOffMajorVersion = 0x1A;
constexpr size_t kOffByteOrder = 0x1C;
constexpr size_t kOffSectorShift = 0x1E;
constexpr size_t kOffMiniSectorShift = 0x20;
constexpr size_t kOffDirSectorCount = 0x28;
constexpr size_t kOffFatSectorCount = 0x2C;
constexpr size_t kOffFirstDirSector = 0x30;
constexpr size_t kOffMiniStreamCutoff = 0x38;
constexpr size_t kOffFirstMiniFatSector = 0x3C;
constexpr size_t kOffMiniFatSectorCount = 0x40;
constexpr size_t kOffFirstDifatSector = 0x44;
constexpr size_t kOffDifatSectorCount = 0x48;
constexpr size_t kOffHeaderDifat = 0x4C;

// Special sector numbers.
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

// Directory entries.
constexpr size_t kEntrySize = 128;
constexpr size_t kMaxNameUnits = 31; // without the terminating zero
constexpr size_t kOffNameLength = 64;
constexpr size_t kOffType = 66;
constexpr size_t kOffColor = 67;
constexpr size_t kOffLeft = 68;
constexpr size_t kOffRight = 72;
constexpr size_t kOffChild = 76;
constexpr size_t kOffStartSector = 116;
constexpr size_t kOffStreamSize = 120;

enum EntryType : uint8_t
{
    kEntryUnused = 0,
    kEntryStorage = 1,
    kEntryStream = 2,
    kEntryRoot = 5,
};
enum EntryColor : uint8_t
{
    kEntryRed = 0,
    kEntryBlack = 1,
};

} // namespace platform::cfb
