#pragma once
// Facts about single files: size, content comparison, time stamps, sizes for display,
// and writing a byte string as a file.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// 0 when the file cannot be opened.
int64_t GetFileSizeByName(const WideString &path);
// The bytes of b equal those of a over a's length.
bool FileContentsEqual(const WideString &a, const WideString &b);
// Equal sizes and equal contents.
bool FilesEqual(const WideString &a, const WideString &b);
// The CRC-32 of the file's bytes (of those read when it cannot be read to its end).
uint32_t FileCrc32(const WideString &path);

// The local date and time of the last modification (or of the creation, where the file
// system records it), truncated to the 2-second grid of DOS times; now when the file is
// not found.
double GetFileDateTime(const WideString &path, bool created);
double GetFileCreationTime(const WideString &path);
double GetFileModifiedTime(const WideString &path);

// A size for display: the text id (kTextBytes, kTextKB or kTextMB) with the number, its
// digits grouped by blanks.
UserMessage FormatByteSize(int64_t size);
UserMessage FormatFileSizeOf(const WideString &path);
UserMessage FormatFolderSize(const WideString &folder);

// Writes the bytes as the whole file, replacing it only once they are all written.
Status SaveTextToFile(const WideString &path, std::string_view text);
