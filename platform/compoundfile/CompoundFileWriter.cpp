/*
 * Collects storages and streams as a flat list of nodes and turns them into a compound file image
 * when Serialize is called. A node's index is its identity throughout: it is the storage number
 * callers pass, the value kept in a parent's list of children and the slot of its directory entry.
 * Serialize first sizes every region, then copies the stream data while chaining its sectors, and
 * fills in the header, the tables and the directory last. It leaves the nodes as they are, so
 * streams can be written further and serialized again.
 */
#include "platform/compoundfile/CompoundFileWriter.h"

#include "platform/AtomicFile.h"
#include "platform/LittleEndian.h"
#include "platform/compoundfile/CompoundFileLayout.h"
#include "platform/compoundfile/CompoundFileNames.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

using namespace cfb;

namespace {

// Rounds up: 513 bytes in units of 512 give (513 + 511) / 512 = 2, and a size of 0 gives 0 units.
uint64_t UnitsFor(uint64_t size, uint64_t unit)
{
    return (size + unit - 1) / unit;
}

void Put16(std::string &out, size_t at, uint16_t value)
{
    WriteLittleEndian16(out.data() + at, value);
}

void Put32(std::string &out, size_t at, uint32_t value)
{
    WriteLittleEndian32(out.data() + at, value);
}

// Where everything lies, in sectors: the FAT first, then the DIFAT, the directory, the
// mini FAT, the mini stream and the large streams.
struct Layout
{
    uint64_t sectorSize = 0;
    uint64_t fatSectors = 0;
    uint64_t difatSectors = 0;
    uint64_t dirSectors = 0;
    uint64_t miniFatSectors = 0;
    uint64_t miniStreamSectors = 0;
    uint64_t total = 0;

    // Sector numbers count from just after the header, so the FAT starts at 0. Each region begins
    // where the one before it ends; an empty region has the same start as the next.
    uint64_t DifatStart() const { return fatSectors; }
    uint64_t DirStart() const { return DifatStart() + difatSectors; }
    uint64_t MiniFatStart() const { return DirStart() + dirSectors; }
    uint64_t MiniStreamStart() const { return MiniFatStart() + miniFatSectors; }
    uint64_t StreamsStart() const { return MiniStreamStart() + miniStreamSectors; }
};

// The FAT covers every sector, its own and the DIFAT's included.
void SizeFat(Layout &layout, uint64_t dataSectors)
{
    const uint64_t perSector = layout.sectorSize / 4;
    // Tries ever larger FATs because the table's own sectors need entries too. With 512-byte
    // sectors and 128 data sectors, one FAT sector offers 128 entries for 129 sectors, so two are
    // taken and the total is 130.
    for (uint64_t fat = 1;; ++fat) {
        // The header lists the first kHeaderDifatCount FAT sectors. Past those, each DIFAT sector
        // lists perSector - 1 of them, as its last entry links to the next DIFAT sector.
        const uint64_t difat =
            fat > kHeaderDifatCount ? UnitsFor(fat - kHeaderDifatCount, perSector - 1) : 0;
        if (fat * perSector >= dataSectors + fat + difat) {
            layout.fatSectors = fat;
            layout.difatSectors = difat;
            layout.total = dataSectors + fat + difat;
            return;
        }
    }
}

// Links count sectors from first on into a chain ended in the table.
void LinkChain(std::vector<uint32_t> &table, uint64_t first, uint64_t count)
{
    // With first 5 and count 3, entries 5, 6 and 7 receive 6, 7 and the end mark. A count of 0
    // touches nothing, so callers need not check for empty regions.
    for (uint64_t i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? static_cast<uint32_t>(first + i + 1) : kEndOfChain;
}

} // namespace

void CompoundWriteStream::Write(const void *data, size_t count)
{
    // An empty write after a seek past the end must not grow the stream.
    if (count == 0)
        return;
    // Growing fills the gap with zeros: 4 bytes, a seek to 10 and a write of 2 give a size of 12
    // with bytes 4 to 9 zero. A write inside the stream keeps what follows it.
    if (bytes_.size() < position_ + count)
        bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, data, count);
    position_ += count;
}

// Any version other than 4 yields version 3.
CompoundFileWriter::CompoundFileWriter(int majorVersion)
    : shift_(majorVersion == 4 ? kSectorShift4 : kSectorShift3)
{
    // The root must be node 0: kRootStorage refers to it by that index, and it becomes the first
    // directory entry.
    nodes_.push_back({u"Root Entry", kEntryRoot, {}, nullptr});
}

bool CompoundFileWriter::MayAdd(std::u16string_view name, int32_t storage) const
{
    // The range checks come before nodes_ is indexed. A stream cannot hold children, so its index
    // is refused as a storage.
    if (name.empty() || name.size() > kMaxNameUnits || storage < 0 ||
        static_cast<size_t>(storage) >= nodes_.size() || nodes_[storage].type == kEntryStream)
        return false;
    const std::vector<uint32_t> &siblings = nodes_[storage].children;
    // Streams and storages share one set of names within a storage; the same name may be used
    // again in another storage.
    return std::none_of(siblings.begin(), siblings.end(), [&](uint32_t i) {
        return CompareCompoundNames(nodes_[i].name, name) == 0;
    });
}

uint32_t CompoundFileWriter::AddNode(std::u16string_view name, uint8_t type, int32_t storage)
{
    // The index is taken before the push, and the parent is looked up after it, because push_back
    // may move the nodes. Callers have checked name and storage with MayAdd.
    const auto index = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({WideString(name), type, {}, nullptr});
    nodes_[storage].children.push_back(index);
    return index;
}

CompoundWriteStream *CompoundFileWriter::CreateStream(std::u16string_view name, int32_t storage)
{
    if (!MayAdd(name, storage))
        return nullptr;
    Node &node = nodes_[AddNode(name, kEntryStream, storage)];
    // The stream lives on the heap, so the pointer handed out stays good when later additions move
    // the nodes; the writer owns it.
    node.stream = std::make_unique<CompoundWriteStream>();
    return node.stream.get();
}

std::optional<int32_t> CompoundFileWriter::CreateStorage(std::u16string_view name, int32_t storage)
{
    if (!MayAdd(name, storage))
        return std::nullopt;
    return static_cast<int32_t>(AddNode(name, kEntryStorage, storage));
}

// A balanced tree by halving the sorted names. Its null links all lie on the last two
// levels, so colouring the deepest level red (when it is not the root) and the rest black
// gives every path the same number of black entries.
uint32_t CompoundFileWriter::BuildTree(std::vector<uint32_t> &sorted, size_t begin, size_t end,
                                       int depth, int redDepth, std::vector<Links> &links) const
{
    if (begin >= end)
        return kNoStream;
    // An even count takes the upper middle. Four names put index 2 at the root, 1 and 3 below it,
    // and 0 alone on the third level, as the left child of 1.
    const size_t middle = begin + (end - begin) / 2;
    const uint32_t node = sorted[middle];
    links[node].left = BuildTree(sorted, begin, middle, depth + 1, redDepth, links);
    links[node].right = BuildTree(sorted, middle + 1, end, depth + 1, redDepth, links);
    // A single child has redDepth 0, yet as the root of its tree it must stay black.
    links[node].red = depth == redDepth && depth > 0;
    return node;
}

// The sibling links and colours of every entry; childOf receives each storage's tree root.
std::vector<CompoundFileWriter::Links>
CompoundFileWriter::TreeLinks(std::vector<uint32_t> &childOf) const
{
    // One array serves all storages: a node is a child of just one storage, so the trees never
    // write the same element.
    std::vector<Links> links(nodes_.size(), {kNoStream, kNoStream, false});
    childOf.assign(nodes_.size(), kNoStream);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        std::vector<uint32_t> sorted = nodes_[i].children;
        if (sorted.empty())
            continue;
        std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) {
            return CompareCompoundNames(nodes_[a].name, nodes_[b].name) < 0;
        });
        // This is the depth of the deepest level of the halved tree: 1 name gives 0, 3 give 1 and
        // 4 give 2.
        const int redDepth = std::bit_width(sorted.size()) - 1;
        childOf[i] = BuildTree(sorted, 0, sorted.size(), 0, redDepth, links);
    }
    return links;
}

std::string CompoundFileWriter::Serialize() const
{
    Layout layout;
    layout.sectorSize = uint64_t{1} << shift_;
    // Where each stream starts: in mini sectors for the small ones, in sectors counted
    // from the first large stream for the others.
    std::vector<uint32_t> start(nodes_.size(), kEndOfChain);
    uint64_t miniSectors = 0;
    uint64_t streamSectors = 0;
    // The first pass only assigns positions, since the regions before the large streams have no
    // size yet. Empty streams get no sector and keep the end mark as their start.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const CompoundWriteStream *stream = nodes_[i].stream.get();
        if (stream == nullptr || stream->Size() == 0)
            continue;
        if (stream->Size() < kMiniStreamCutoff) {
            start[i] = static_cast<uint32_t>(miniSectors);
            miniSectors += UnitsFor(stream->Size(), kMiniSectorSize);
        } else {
            start[i] = static_cast<uint32_t>(streamSectors);
            streamSectors += UnitsFor(stream->Size(), layout.sectorSize);
        }
    }
    // Counts whole mini sectors, including the padding of each stream's last one; the root entry
    // records this as its size.
    const uint64_t miniStreamSize = miniSectors * kMiniSectorSize;
    layout.dirSectors = UnitsFor(nodes_.size() * kEntrySize, layout.sectorSize);
    layout.miniFatSectors = UnitsFor(miniSectors * 4, layout.sectorSize);
    layout.miniStreamSectors = UnitsFor(miniStreamSize, layout.sectorSize);
    SizeFat(layout,
            layout.dirSectors + layout.miniFatSectors + layout.miniStreamSectors + streamSectors);

    // Entries past the last sector in use stay free. The FAT's and DIFAT's own sectors carry marks
    // instead of chain links, as they are found through the header.
    std::vector<uint32_t> fat(layout.fatSectors * layout.sectorSize / 4, kFreeSector);
    std::fill_n(fat.begin(), layout.fatSectors, kFatSector);
    std::fill_n(fat.begin() + layout.DifatStart(), layout.difatSectors, kDifatSector);
    LinkChain(fat, layout.DirStart(), layout.dirSectors);
    LinkChain(fat, layout.MiniFatStart(), layout.miniFatSectors);
    LinkChain(fat, layout.MiniStreamStart(), layout.miniStreamSectors);
    std::vector<uint32_t> miniFat(layout.miniFatSectors * layout.sectorSize / 4, kFreeSector);

    // The header takes up a whole sector, so sector n lies at (n + 1) * sectorSize. The zero fill
    // provides the padding behind streams that end inside a sector.
    const size_t headerBytes = layout.sectorSize;
    std::string out(headerBytes + layout.total * layout.sectorSize, '\0');
    auto sectorAt = [&](uint64_t sector) { return headerBytes + sector * layout.sectorSize; };
    // This pass must skip and split streams exactly as the first did, because it relies on the
    // starts assigned there.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const CompoundWriteStream *stream = nodes_[i].stream.get();
        if (stream == nullptr || stream->Size() == 0)
            continue;
        const std::string &bytes = stream->Bytes();
        if (bytes.size() < kMiniStreamCutoff) {
            LinkChain(miniFat, start[i], UnitsFor(bytes.size(), kMiniSectorSize));
            // The mini stream's sectors are consecutive, so a mini sector's number converts
            // directly into a byte offset within it.
            std::memcpy(out.data() + sectorAt(layout.MiniStreamStart()) +
                            uint64_t{start[i]} * kMiniSectorSize,
                        bytes.data(), bytes.size());
        } else {
            const uint64_t first = layout.StreamsStart() + start[i];
            LinkChain(fat, first, UnitsFor(bytes.size(), layout.sectorSize));
            std::memcpy(out.data() + sectorAt(first), bytes.data(), bytes.size());
            // Turns the relative start into a real sector number, which the directory entry below
            // stores as it is. Small streams keep their mini sector number.
            start[i] = static_cast<uint32_t>(first);
        }
    }

    // The header and the DIFAT list every FAT sector.
    std::memcpy(out.data(), kSignature.data(), kSignature.size());
    Put16(out, kOffMinorVersion, kMinorVersion);
    Put16(out, kOffMajorVersion, shift_ == kSectorShift4 ? 4 : 3);
    Put16(out, kOffByteOrder, kByteOrderMark);
    Put16(out, kOffSectorShift, static_cast<uint16_t>(shift_));
    Put16(out, kOffMiniSectorShift, kMiniSectorShift);
    // The format wants 0 here in version 3.
    Put32(out, kOffDirSectorCount, shift_ == kSectorShift4 ? layout.dirSectors : 0);
    Put32(out, kOffFatSectorCount, layout.fatSectors);
    Put32(out, kOffFirstDirSector, layout.DirStart());
    Put32(out, kOffMiniStreamCutoff, kMiniStreamCutoff);
    // Without a mini FAT, MiniFatStart() would name a sector of another region, so the end mark is
    // stored; the DIFAT start below follows the same rule.
    Put32(out, kOffFirstMiniFatSector, layout.miniFatSectors ? layout.MiniFatStart() : kEndOfChain);
    Put32(out, kOffMiniFatSectorCount, layout.miniFatSectors);
    Put32(out, kOffFirstDifatSector, layout.difatSectors ? layout.DifatStart() : kEndOfChain);
    Put32(out, kOffDifatSectorCount, layout.difatSectors);
    const uint64_t perDifat = layout.sectorSize / 4 - 1;
    // FAT sectors come first in the file, so the number of FAT sector f is f itself.
    for (uint64_t f = 0; f < kHeaderDifatCount; ++f)
        Put32(out, kOffHeaderDifat + 4 * f, f < layout.fatSectors ? f : kFreeSector);
    for (uint64_t d = 0; d < layout.difatSectors; ++d) {
        const size_t at = sectorAt(layout.DifatStart() + d);
        for (uint64_t k = 0; k < perDifat; ++k) {
            // With 512-byte sectors perDifat is 127, so DIFAT sector 1 continues at FAT sector
            // kHeaderDifatCount + 127.
            const uint64_t f = kHeaderDifatCount + d * perDifat + k;
            Put32(out, at + 4 * k, f < layout.fatSectors ? f : kFreeSector);
        }
        const bool last = d + 1 == layout.difatSectors;
        Put32(out, at + 4 * perDifat, last ? kEndOfChain : layout.DifatStart() + d + 1);
    }
    for (size_t i = 0; i < fat.size(); ++i)
        Put32(out, sectorAt(0) + 4 * i, fat[i]);
    for (size_t i = 0; i < miniFat.size(); ++i)
        Put32(out, sectorAt(layout.MiniFatStart()) + 4 * i, miniFat[i]);

    // The directory; the entries after the last are unused, with no links.
    std::vector<uint32_t> childOf;
    const std::vector<Links> links = TreeLinks(childOf);
    const size_t dir = sectorAt(layout.DirStart());
    // Rounding up to whole sectors leaves spare slots, which still need their links set because a
    // zero link would point to the root.
    const size_t entrySlots = layout.dirSectors * layout.sectorSize / kEntrySize;
    for (size_t i = 0; i < entrySlots; ++i) {
        const size_t at = dir + i * kEntrySize;
        Put32(out, at + kOffLeft, i < nodes_.size() ? links[i].left : kNoStream);
        Put32(out, at + kOffRight, i < nodes_.size() ? links[i].right : kNoStream);
        Put32(out, at + kOffChild, i < nodes_.size() ? childOf[i] : kNoStream);
        if (i >= nodes_.size())
            continue;
        const Node &node = nodes_[i];
        for (size_t u = 0; u < node.name.size(); ++u)
            Put16(out, at + 2 * u, node.name[u]);
        // The length is in bytes and counts the terminating zero left by the fill: "Root Entry"
        // has 10 units and stores 22.
        Put16(out, at + kOffNameLength, static_cast<uint16_t>(2 * (node.name.size() + 1)));
        out[at + kOffType] = static_cast<char>(node.type);
        out[at + kOffColor] = static_cast<char>(links[i].red ? kEntryRed : kEntryBlack);
        const bool root = node.type == kEntryRoot;
        const uint64_t size = root ? miniStreamSize : node.stream ? node.stream->Size() : 0;
        // The root entry locates the mini stream, a storage stores 0, and an empty stream stores
        // the end mark kept in start.
        const uint32_t first = root ? (miniStreamSize ? layout.MiniStreamStart() : kEndOfChain)
                               : node.stream ? start[i]
                                             : 0;
        Put32(out, at + kOffStartSector, first);
        Put32(out, at + kOffStreamSize, static_cast<uint32_t>(size));
        Put32(out, at + kOffStreamSize + 4, static_cast<uint32_t>(size >> 32));
    }
    return out;
}

Status CompoundFileWriter::Commit(const AnsiString &path) const
{
    // The whole image is built before any file is touched, and the outcome of the write is
    // returned unchanged.
    return WriteFileAtomically(path, Serialize());
}

} // namespace platform
