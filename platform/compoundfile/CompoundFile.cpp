/*
 * Parses a compound file held in memory into tables, then serves streams and names from them. Load
 * checks the header and runs four steps in a fixed order: the FAT, the directory found through it,
 * a check of the directory tree, and the mini FAT with the mini stream. Chain turns a start sector
 * into a checked list of sectors; OpenStream stores these in a CompoundStream as file offsets, so
 * ReadAt needs no table. Lookups walk the tree with ForEachChild, and a storage is known by its
 * index in the directory.
 */
#include "platform/compoundfile/CompoundFile.h"

#include "platform/LittleEndianView.h"
#include "platform/compoundfile/CompoundFileLayout.h"
#include "platform/compoundfile/CompoundFileNames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

using namespace cfb;

namespace {

constexpr uint64_t kLowWordMask = 0xFFFFFFFF;

// Rounds up to whole units of 2^shift bytes: 1000 bytes at shift 9 make 2. The addition would wrap
// for a size near 2^64, so sizes read from the directory are compared with the file or the cutoff
// first.
uint64_t UnitsFor(uint64_t size, uint32_t shift)
{
    return (size + (uint64_t{1} << shift) - 1) >> shift;
}

} // namespace

// Copies unit by unit, because neighbouring units of a stream may lie anywhere in the file. With
// 512-byte units, offset 1000 and count 100 take 24 bytes from the end of unit 1, then 76 from the
// start of unit 2. A false result can come after part of target has been written.
bool CompoundStream::ReadAt(uint64_t offset, void *target, size_t count) const
{
    // Subtracting instead of adding offset and count keeps the test from wrapping.
    if (offset > size_ || count > size_ - offset)
        return false;
    auto *out = static_cast<char *>(target);
    const uint64_t unitSize = uint64_t{1} << unitShift_;
    while (count > 0) {
        const uint64_t inUnit = offset & (unitSize - 1);
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, unitSize - inUnit));
        const uint64_t at = units_[offset >> unitShift_] + inUnit;
        // The last sector may be cut short by the end of the file, as sectorCount_ counts it as
        // whole.
        if (at > file_->size() || n > file_->size() - at)
            return false;
        std::memcpy(out, file_->data() + at, n);
        out += n;
        offset += n;
        count -= n;
    }
    return true;
}

bool CompoundFile::HasSignature(std::string_view head)
{
    // A head shorter than the signature gives a shorter view and so compares unequal.
    return head.substr(0, kSignature.size()) == kSignature;
}

CompoundResult<CompoundFile> CompoundFile::Open(std::string bytes)
{
    CompoundResult<CompoundFile> result;
    CompoundFile file;
    // Shared, because each opened stream keeps these bytes alive by itself.
    file.file_ = std::make_shared<const std::string>(std::move(bytes));
    result.fault = file.Load();
    if (result.fault == CompoundFault::None)
        result.value = std::move(file);
    return result;
}

CompoundResult<CompoundFile> CompoundFile::OpenFile(const AnsiString &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators do not touch the stream's state, so a file read to its end is still
    // good here; one that failed to open is neither good nor at eof.
    if (!in.good() && !in.eof())
        return {std::nullopt, CompoundFault::NotCompoundFile};
    return Open(std::move(bytes));
}

CompoundFault CompoundFile::Load()
{
    const LittleEndianView v(*file_);
    // The size test comes first, as the header fields below are read at fixed offsets.
    if (!v.Has(0, kHeaderSize) || !HasSignature(*file_))
        return CompoundFault::NotCompoundFile;
    const uint16_t major = v.U16(kOffMajorVersion);
    shift_ = v.U16(kOffSectorShift);
    // Version and sector size must agree; LoadDirectory later tells the version from shift_ alone.
    if (v.U16(kOffByteOrder) != kByteOrderMark ||
        !((major == 3 && shift_ == kSectorShift3) || (major == 4 && shift_ == kSectorShift4)) ||
        v.U16(kOffMiniSectorShift) != kMiniSectorShift ||
        v.U32(kOffMiniStreamCutoff) != kMiniStreamCutoff)
        return CompoundFault::BadHeader;
    // Sector n starts at (n + 1) sectors: the header fills sector -1, padded in version 4.
    const uint64_t sectorSize = uint64_t{1} << shift_;
    // A partial last sector counts: 1300 bytes with 512-byte sectors leave 788 after the header,
    // so 2 sectors. Code that reads a sector must still check that its bytes are there.
    sectorCount_ = file_->size() > sectorSize ? UnitsFor(file_->size() - sectorSize, shift_) : 0;
    using Step = CompoundFault (CompoundFile::*)();
    // Each step needs the ones before it: the directory chain runs through the FAT, the tree check
    // needs the entries, and the mini stream is described by the root entry.
    for (Step step : {&CompoundFile::LoadFat, &CompoundFile::LoadDirectory,
                      &CompoundFile::CheckTree, &CompoundFile::LoadMiniStream})
        if (const CompoundFault fault = (this->*step)(); fault != CompoundFault::None)
            return fault;
    return CompoundFault::None;
}

uint64_t CompoundFile::SectorOffset(uint32_t sector) const
{
    // Widened before adding 1, since 0xFFFFFFFF would wrap to 0 in 32 bits and large files pass 4
    // GiB.
    return (uint64_t{sector} + 1) << shift_;
}

// The entries of the table sectors, in order; empty when a sector is not wholly in the
// file.
std::vector<uint32_t> CompoundFile::ReadTable(const std::vector<uint32_t> &sectors) const
{
    const LittleEndianView v(*file_);
    const size_t perSector = (size_t{1} << shift_) / 4;
    std::vector<uint32_t> table;
    table.reserve(sectors.size() * perSector);
    for (uint32_t sector : sectors) {
        const uint64_t at = SectorOffset(sector);
        if (!v.Has(at, perSector * 4))
            return {};
        for (size_t i = 0; i < perSector; ++i)
            table.push_back(v.U32(at + 4 * i));
    }
    return table;
}

CompoundFault CompoundFile::LoadFat()
{
    const LittleEndianView v(*file_);
    const uint32_t fatCount = v.U32(kOffFatSectorCount);
    const uint32_t difatCount = v.U32(kOffDifatSectorCount);
    // Bounds both counts by the file's size before they size the reserve and the loop below.
    if (fatCount > sectorCount_ || difatCount > sectorCount_)
        return CompoundFault::BadHeader;
    std::vector<uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (size_t i = 0; i < kHeaderDifatCount && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(v.U32(kOffHeaderDifat + 4 * i));
    // The DIFAT sectors go on where the header's list ends; the last entry of each links
    // the next.
    const size_t perSector = (size_t{1} << shift_) / 4;
    std::vector<bool> seen(sectorCount_);
    uint32_t difat = v.U32(kOffFirstDifatSector);
    // A 512-byte DIFAT sector holds 128 entries: 127 FAT sector numbers and the link. The loop
    // stops as soon as fatCount numbers are gathered, so the link in the last sector needed is not
    // followed.
    for (uint32_t n = 0; n < difatCount && fatSectors.size() < fatCount; ++n) {
        if (difat >= sectorCount_)
            return CompoundFault::BadSector;
        if (seen[difat])
            return CompoundFault::ChainLoop;
        seen[difat] = true;
        const std::vector<uint32_t> entries = ReadTable({difat});
        if (entries.empty())
            return CompoundFault::BadSector;
        for (size_t i = 0; i + 1 < perSector && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(entries[i]);
        difat = entries[perSector - 1];
    }
    if (fatSectors.size() < fatCount)
        return CompoundFault::ChainTooShort;
    // Unused slots taken into the list hold special numbers, which this test turns away along with
    // plain bad ones.
    if (std::any_of(fatSectors.begin(), fatSectors.end(),
                    [&](uint32_t s) { return s >= sectorCount_; }))
        return CompoundFault::BadSector;
    fat_ = ReadTable(fatSectors);
    // ReadTable gives an empty table on failure, so the size shows it. A FAT count of 0 passes
    // here, and LoadDirectory then fails for want of a chain.
    return fat_.size() == size_t{fatCount} * perSector ? CompoundFault::None
                                                       : CompoundFault::BadSector;
}

// The sectors of a chain from start through table, at most limit of them (the sectors
// there are), exactly wanted of them when wanted is not 0, else up to the chain's end.
CompoundResult<std::vector<uint32_t>> CompoundFile::Chain(const std::vector<uint32_t> &table,
                                                          uint32_t start, uint64_t limit,
                                                          uint64_t wanted) const
{
    // Every sector accepted below is under this bound, so it indexes both table and seen.
    const uint64_t bound = std::min<uint64_t>(limit, table.size());
    // No chain without repeats can be longer than the bound, so an impossible length fails before
    // any walking.
    if (wanted > bound)
        return {std::nullopt, CompoundFault::BadStreamSize};
    std::vector<uint32_t> sectors;
    std::vector<bool> seen(bound);
    // With table {2, end, 1} and start 0 the walk gives 0, 2, 1. With wanted 2 it stops at 0, 2
    // and does not ask whether the chain goes on.
    for (uint32_t s = start; wanted == 0 || sectors.size() < wanted; s = table[s]) {
        if (s == kEndOfChain && wanted == 0)
            break;
        if (s == kEndOfChain)
            return {std::nullopt, CompoundFault::ChainTooShort};
        if (s >= bound)
            return {std::nullopt, CompoundFault::BadSector};
        if (seen[s])
            return {std::nullopt, CompoundFault::ChainLoop};
        seen[s] = true;
        sectors.push_back(s);
    }
    return {std::move(sectors), CompoundFault::None};
}

CompoundFault CompoundFile::LoadDirectory()
{
    const LittleEndianView header(*file_);
    // Wanted is 0, so the directory is as long as its chain and no count from the header is used.
    auto chain = Chain(fat_, header.U32(kOffFirstDirSector), sectorCount_, 0);
    if (!chain)
        return chain.fault;
    const uint64_t sectorSize = uint64_t{1} << shift_;
    const bool version3 = shift_ == kSectorShift3;
    for (uint32_t sector : *chain) {
        const uint64_t at = SectorOffset(sector);
        if (!header.Has(at, sectorSize))
            return CompoundFault::BadSector;
        for (uint64_t e = 0; e < sectorSize / kEntrySize; ++e) {
            const LittleEndianView v(
                std::string_view(*file_).substr(at + e * kEntrySize, kEntrySize));
            Entry entry;
            // The stored length is in bytes and includes the terminating zero: 10 bytes are 5
            // units, of which the loop keeps 4. The cap holds a damaged length to the 64-byte name
            // field, and a length of 0 gives an empty name.
            const size_t nameUnits = std::min<size_t>(v.U16(kOffNameLength) / 2, kMaxNameUnits + 1);
            for (size_t i = 0; i + 1 < nameUnits; ++i)
                entry.name.push_back(static_cast<char16_t>(v.U16(2 * i)));
            entry.type = v.U8(kOffType);
            entry.left = v.U32(kOffLeft);
            entry.right = v.U32(kOffRight);
            entry.child = v.U32(kOffChild);
            entry.start = v.U32(kOffStartSector);
            entry.size = v.U32(kOffStreamSize) | uint64_t{v.U32(kOffStreamSize + 4)} << 32;
            // Version 3 writers leave the high word undefined.
            if (version3)
                entry.size &= kLowWordMask;
            entries_.push_back(std::move(entry));
        }
    }
    // The root must be entry 0, because kRootStorage and CheckTree both rely on that index.
    return !entries_.empty() && entries_[0].type == kEntryRoot ? CompoundFault::None
                                                               : CompoundFault::BadDirectory;
}

// Every link of the tree from the root leads to a used entry inside the directory, and
// no entry is reached twice, so walks over the tree end.
CompoundFault CompoundFile::CheckTree()
{
    std::vector<bool> seen(entries_.size());
    std::vector<uint32_t> pending = {0};
    // Marked at the start, so a link back to the root fails as a repeat.
    seen[0] = true;
    while (!pending.empty()) {
        const uint32_t at = pending.back();
        pending.pop_back();
        const Entry &entry = entries_[at];
        const bool isStorage = entry.type == kEntryStorage || entry.type == kEntryRoot;
        // Sibling links of the root and child links of streams are left out of the check, so odd
        // values there do not reject the file. ForEachChild does not follow the root's siblings
        // either.
        const std::array<uint32_t, 3> links = {at == 0 ? kNoStream : entry.left,
                                               at == 0 ? kNoStream : entry.right,
                                               isStorage ? entry.child : kNoStream};
        for (uint32_t link : links) {
            if (link == kNoStream)
                continue;
            // The type test also turns away unused entries and a second root.
            if (link >= entries_.size() || seen[link] ||
                (entries_[link].type != kEntryStorage && entries_[link].type != kEntryStream))
                return CompoundFault::BadDirectory;
            seen[link] = true;
            pending.push_back(link);
        }
    }
    return CompoundFault::None;
}

CompoundFault CompoundFile::LoadMiniStream()
{
    const LittleEndianView v(*file_);
    const uint32_t miniFatCount = v.U32(kOffMiniFatSectorCount);
    if (miniFatCount > sectorCount_)
        return CompoundFault::BadHeader;
    // Without a mini FAT the table stays empty, and opening a small stream that has content then
    // fails in Chain with BadStreamSize.
    if (miniFatCount > 0) {
        auto chain = Chain(fat_, v.U32(kOffFirstMiniFatSector), sectorCount_, miniFatCount);
        if (!chain)
            return chain.fault;
        miniFat_ = ReadTable(*chain);
        if (miniFat_.empty())
            return CompoundFault::BadSector;
    }
    const Entry &root = entries_[0];
    // Returns before Chain, which would take a wanted length of 0 as "to the chain's end" and
    // follow a start sector that an empty root need not have.
    if (root.size == 0)
        return CompoundFault::None;
    // Keeps UnitsFor from wrapping on a damaged size.
    if (root.size > file_->size())
        return CompoundFault::BadStreamSize;
    auto chain = Chain(fat_, root.start, sectorCount_, UnitsFor(root.size, shift_));
    if (!chain)
        return chain.fault;
    for (uint32_t sector : *chain)
        miniStreamUnits_.push_back(SectorOffset(sector));
    miniStreamSize_ = root.size;
    return CompoundFault::None;
}

// Walks the sibling tree with its own stack, so a deep, lopsided tree cannot exhaust the call
// stack. The order follows the tree's shape, not the names. It ends because CheckTree found no
// entry reached twice from the root.
template <typename Visit> void CompoundFile::ForEachChild(int32_t storage, Visit visit) const
{
    // An id outside the directory has no children, so lookups there end in NoSuchEntry.
    if (storage < 0 || static_cast<size_t>(storage) >= entries_.size())
        return;
    std::vector<uint32_t> pending = {entries_[storage].child};
    while (!pending.empty()) {
        const uint32_t at = pending.back();
        pending.pop_back();
        if (at == kNoStream)
            continue;
        visit(at);
        pending.push_back(entries_[at].left);
        pending.push_back(entries_[at].right);
    }
}

std::optional<uint32_t> CompoundFile::FindChild(int32_t storage, std::u16string_view name,
                                                uint8_t type) const
{
    std::optional<uint32_t> found;
    // Compares every child instead of descending by name order, so a tree sorted wrongly still
    // gives up its entries. The type must match too: a storage is not found when a stream is asked
    // for.
    ForEachChild(storage, [&](uint32_t at) {
        if (!found && entries_[at].type == type &&
            CompareCompoundNames(entries_[at].name, name) == 0)
            found = at;
    });
    return found;
}

CompoundResult<CompoundStream> CompoundFile::OpenStream(std::u16string_view name,
                                                        int32_t storage) const
{
    const std::optional<uint32_t> at = FindChild(storage, name, kEntryStream);
    if (!at)
        return {std::nullopt, CompoundFault::NoSuchEntry};
    const Entry &entry = entries_[*at];
    if (entry.size > file_->size())
        return {std::nullopt, CompoundFault::BadStreamSize};
    CompoundStream stream;
    stream.file_ = file_;
    stream.size_ = entry.size;
    // The size alone decides where the data lies: 4095 bytes are in mini sectors, 4096 in ordinary
    // ones.
    if (entry.size >= kMiniStreamCutoff) {
        auto chain = Chain(fat_, entry.start, sectorCount_, UnitsFor(entry.size, shift_));
        if (!chain)
            return {std::nullopt, chain.fault};
        stream.unitShift_ = shift_;
        for (uint32_t sector : *chain)
            stream.units_.push_back(SectorOffset(sector));
        return {std::move(stream), CompoundFault::None};
    }
    // An empty stream has no units. Passing its length to Chain would mean a chain of open length.
    if (entry.size == 0)
        return {std::move(stream), CompoundFault::None};
    // The limit is the number of mini sectors in the mini stream, which keeps the index into
    // miniStreamUnits_ below in range.
    auto chain = Chain(miniFat_, entry.start, UnitsFor(miniStreamSize_, kMiniSectorShift),
                       UnitsFor(entry.size, kMiniSectorShift));
    if (!chain)
        return {std::nullopt, chain.fault};
    stream.unitShift_ = kMiniSectorShift;
    const uint64_t sectorMask = (uint64_t{1} << shift_) - 1;
    for (uint32_t mini : *chain) {
        // Finds the ordinary sector that holds the mini sector: with 512-byte sectors, mini sector
        // 9 starts at byte 576 of the mini stream, so 64 bytes into its sector 1.
        const uint64_t inMini = uint64_t{mini} << kMiniSectorShift;
        stream.units_.push_back(miniStreamUnits_[inMini >> shift_] + (inMini & sectorMask));
    }
    return {std::move(stream), CompoundFault::None};
}

CompoundResult<int32_t> CompoundFile::OpenStorage(std::u16string_view name, int32_t storage) const
{
    const std::optional<uint32_t> at = FindChild(storage, name, kEntryStorage);
    if (!at)
        return {std::nullopt, CompoundFault::NoSuchEntry};
    // The directory index is the id that later calls take as storage.
    return {static_cast<int32_t>(*at), CompoundFault::None};
}

std::vector<WideString> CompoundFile::ChildNames(int32_t storage) const
{
    std::vector<WideString> names;
    ForEachChild(storage, [&](uint32_t at) { names.push_back(entries_[at].name); });
    // Sorted by UTF-16 unit values, so the result does not depend on how the tree was built.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
