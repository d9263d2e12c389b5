#pragma once
// Reads a compound file (OLE structured storage), the container of Word binary
// documents: its storages and streams by name. The whole file is held in memory; every
// sector number, chain, count and directory link is checked against the file before it
// is used, so a damaged or hostile file gives a failure value, never a read outside the
// file, a loop without end or an allocation beyond the file's size.
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class CompoundFault
{
    None,
    NotCompoundFile, // no signature, or a file that cannot be read
    BadHeader,       // version, sector size or counts the file cannot hold
    BadSector,       // a sector number outside the file or the allocation table
    ChainLoop,       // a chain of sectors that comes back to a sector it passed
    ChainTooShort,   // a chain that ends before its stream or table does
    BadDirectory,    // directory links that leave the directory or form a cycle
    BadStreamSize,   // a stream larger than the file
    NoSuchEntry,     // no storage or stream of that name
};

template <typename T> struct CompoundResult
{
    std::optional<T> value;
    CompoundFault fault = CompoundFault::None;

    explicit operator bool() const { return value.has_value(); }
    T &operator*() { return *value; }
    T *operator->() { return &*value; }
};

// One stream, read at any offset. It shares the file's bytes with its storage and stays
// usable after the storage is gone.
class CompoundStream
{
public:
    uint64_t Size() const { return size_; }
    // Copies exactly count bytes from offset on; false when they do not all lie inside
    // the stream and the file.
    [[nodiscard]] bool ReadAt(uint64_t offset, void *target, size_t count) const;

private:
    friend class CompoundFile;
    std::shared_ptr<const std::string> file_;
    std::vector<uint64_t> units_; // the file offset of each sector or mini sector
    uint32_t unitShift_ = 0;
    uint64_t size_ = 0;
};

class CompoundFile
{
public:
    static constexpr int32_t kRootStorage = 0;

    // The test of a storage file: the eight signature bytes at the start.
    static bool HasSignature(std::string_view head);
    static CompoundResult<CompoundFile> Open(std::string bytes);
    // path: UTF-8.
    static CompoundResult<CompoundFile> OpenFile(const AnsiString &path);

    // A child of the storage by name, case not regarded.
    CompoundResult<CompoundStream> OpenStream(std::u16string_view name,
                                              int32_t storage = kRootStorage) const;
    CompoundResult<int32_t> OpenStorage(std::u16string_view name,
                                        int32_t storage = kRootStorage) const;
    // The names of a storage's children, streams and storages.
    std::vector<WideString> ChildNames(int32_t storage = kRootStorage) const;

private:
    struct Entry
    {
        WideString name;
        uint8_t type = 0;
        uint32_t left = 0;
        uint32_t right = 0;
        uint32_t child = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    CompoundFault Load();
    CompoundFault LoadFat();
    CompoundFault LoadDirectory();
    CompoundFault CheckTree();
    CompoundFault LoadMiniStream();
    template <typename Visit> void ForEachChild(int32_t storage, Visit visit) const;
    std::optional<uint32_t> FindChild(int32_t storage, std::u16string_view name,
                                      uint8_t type) const;
    CompoundResult<std::vector<uint32_t>> Chain(const std::vector<uint32_t> &table, uint32_t start,
                                                uint64_t limit, uint64_t wanted) const;
    std::vector<uint32_t> ReadTable(const std::vector<uint32_t> &sectors) const;
    uint64_t SectorOffset(uint32_t sector) const;

    std::shared_ptr<const std::string> file_;
    uint32_t shift_ = 0;
    uint64_t sectorCount_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> miniStreamUnits_; // file offsets of the mini stream's sectors
    uint64_t miniStreamSize_ = 0;
};

} // namespace platform
