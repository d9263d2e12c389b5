/*
 * Answers questions about single files (size, equality, checksum, time stamps) and turns byte
 * counts into messages for display. Paths go through LocalPath before they reach the file system.
 * Several failures come back as ordinary values, such as size 0 or the current time, so a caller
 * cannot tell them from real answers. The sizes of files and folders both end in FormatByteSize,
 * which picks the unit.
 */
#include "foundation/FileFacts.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/text/LocalDateTime.h"
#include "foundation/text/NumberFormatting.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"

#include <QLocale>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

constexpr int64_t kMegabyte = 1048576;

UserMessage SizeText(int32_t textId, const AnsiString &number)
{
    return UserMessage{textId, {platform::Utf8ToWide(number)}};
}

AnsiString DecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace

int64_t GetFileSizeByName(const WideString &path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(LocalPath(path), error);
    return error ? 0 : static_cast<int64_t>(size);
}

// The first file sets the pace: the second is asked for as many bytes as the first just gave, so a
// shorter b fails its read, while extra bytes at the end of b go unnoticed. FilesEqual compares
// the sizes first for that reason.
bool FileContentsEqual(const WideString &a, const WideString &b)
{
    std::ifstream first(LocalPath(a), std::ios::binary);
    std::ifstream second(LocalPath(b), std::ios::binary);
    if (!first || !second)
        return false;
    char blockA[1 << 14];
    char blockB[1 << 14];
    while (first) {
        first.read(blockA, sizeof blockA);
        std::streamsize n = first.gcount();
        if (n > 0 && (!second.read(blockB, n) || std::memcmp(blockA, blockB, n) != 0))
            return false;
    }
    // The loop ends at the end of the file and on a read error alike; only bad() tells the two
    // apart.
    return !first.bad();
}

uint32_t FileCrc32(const WideString &path)
{
    std::ifstream file(LocalPath(path), std::ios::binary);
    char block[1 << 14];
    uint32_t crc = 0;
    while (file) {
        file.read(block, sizeof block);
        crc = Crc32Update(crc, {block, static_cast<size_t>(file.gcount())});
    }
    return crc;
}

bool FilesEqual(const WideString &a, const WideString &b)
{
    std::error_code errorA, errorB;
    auto sizeA = std::filesystem::file_size(LocalPath(a), errorA);
    auto sizeB = std::filesystem::file_size(LocalPath(b), errorB);
    return !errorA && !errorB && sizeA == sizeB && FileContentsEqual(a, b);
}

double GetFileDateTime(const WideString &path, bool created)
{
    struct statx info;
    unsigned mask = created ? STATX_BTIME | STATX_MTIME : STATX_MTIME;
    if (statx(AT_FDCWD, LocalPath(path).c_str(), 0, mask, &info) != 0)
        return CurrentDateTime();
    // The kernel reports in stx_mask which fields it filled, so without a recorded birth time the
    // modification time is used.
    bool birth = created && (info.stx_mask & STATX_BTIME) != 0;
    int64_t seconds = birth ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    // Clearing the lowest bit rounds odd seconds down: 1001 becomes 1000.
    return DateTimeFromUnixTime(seconds - (seconds & 1));
}

double GetFileCreationTime(const WideString &path)
{
    return GetFileDateTime(path, true);
}

double GetFileModifiedTime(const WideString &path)
{
    return GetFileDateTime(path, false);
}

// The byte case must come first, because a size of 0 would otherwise pass the whole-megabyte test
// below.
UserMessage FormatByteSize(int64_t size)
{
    if (size < 65535)
        return SizeText(kTextBytes, FormatIntSpaced(size));
    // Two decimals from here on: 16777215 gives 1600 hundredths, so 16 and a remainder of 0,
    // padded to "00". Below this, 2097152 shows as 2 MB and 65535 as 64 KB.
    if (size >= 16777215) {
        auto hundredths = std::llround(static_cast<double>(size) * 100 / kMegabyte);
        AnsiString cents = std::to_string(hundredths % 100);
        return SizeText(kTextMB, FormatIntSpaced(hundredths / 100) + DecimalSeparator() +
                                     (cents.size() < 2 ? "0" : "") + cents);
    }
    if (size % kMegabyte == 0)
        return SizeText(kTextMB, FormatIntSpaced(size / kMegabyte));
    return SizeText(kTextKB, FormatIntSpaced(std::llround(size / 1024.0)));
}

UserMessage FormatFileSizeOf(const WideString &path)
{
    return FormatByteSize(GetFileSizeByName(path));
}

UserMessage FormatFolderSize(const WideString &folder)
{
    return FormatByteSize(GetFolderTreeSize(folder));
}

Status SaveTextToFile(const WideString &path, std::string_view text)
{
    return platform::WriteFileAtomically(LocalPath(path), text);
}
