#pragma once
// Lists the file entries of a ZIP archive and extracts them one at a time when asked.
// Reads the open file through positioned reads, never a mapping: a mapped file that
// another program shortens would end the process. Everything taken from the archive is
// checked against the file before it is used: entries whose names would leave the target
// folder, whose data lies outside the file, that are encrypted or use another method are
// not listed; an entry that inflates to more or less than its size, or fails its CRC-32,
// fails to extract and leaves no file. A budget bounds what the archive may inflate.
#include "platform/AtomicFile.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

struct TZipEntry
{
    uint64_t DataOffset = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint32_t Crc = 0;
    bool Compressed = false; // deflate; else stored
    bool Extracted = false;
};

// What one archive may inflate: any one entry, and all extractions together (an entry
// extracted twice counts twice), and how many times its stored size an entry larger than
// RatioFreeBytes may inflate to. Sizes are held while inflating, not only as declared.
struct TZipBudget
{
    uint64_t MaxEntryBytes = UINT32_MAX;
    uint64_t MaxTotalBytes = UINT64_MAX;
    uint64_t RatioFreeBytes = UINT64_MAX;
    uint64_t MaxRatio = UINT64_MAX;
};

class TUnpackedZip
{
public:
    // fd: the archive, open for reading; it stays the caller's and must stay open while
    // entries are extracted. targetFolder ends with "/". Never fails: a broken or
    // unsupported archive lists fewer entries or none. Scratch extractions are not flushed
    // to the disk.
    TUnpackedZip(int fd, const WideString &targetFolder, TZipBudget budget = {},
                 platform::FileDurability durability = platform::FileDurability::Flushed);

    // The listed entries as target folder + entry name, sorted ignoring case.
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    const WideString &Path(int32_t index) const { return items_[index].Path; }
    const TZipEntry *Find(const WideString &entryPath) const;

    // Extracts to target, or to the entry's own path when target is empty (then an entry
    // already extracted is not extracted again). Folders are made as needed. A file is
    // written whole or not at all.
    // Fails without inflating anything when the entry would pass the budget.
    bool ExtractEntry(const WideString &entryPath, const WideString &target = {});
    // Whether an extraction failed for the budget.
    bool BudgetExceeded() const { return budgetExceeded_; }

private:
    struct Item
    {
        WideString Path;
        TZipEntry Entry;
    };

    void List(uint64_t fileSize, const WideString &targetFolder);
    bool ListRecord(std::string_view record, uint64_t fileSize, uint64_t dataEnd,
                    const WideString &targetFolder);
    bool WriteEntry(const TZipEntry &entry, const WideString &output) const;
    int32_t IndexOf(const WideString &entryPath) const;

    bool FitsBudget(const TZipEntry &entry);

    int fd_;
    TZipBudget budget_;
    platform::FileDurability durability_;
    uint64_t inflated_ = 0;
    bool budgetExceeded_ = false;
    std::vector<Item> items_;
};
