/*
 * Lays finished blocks and pages into the compound file's streams and records their places in the
 * FIB. DocWriteTableBlock is the common end point for blocks of the table stream; WritePages puts
 * 512-byte pages into the WordDocument stream and sends their page table through it. Positions are
 * taken from the streams as they stand, so blocks follow one another in call order.
 */
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocWriteState.h"

#include "document/TDoc.h"
#include "files/WriterFailure.h"

#include <algorithm>

namespace {

constexpr size_t kChpxCountOffset = 116; // cpnBteChp
constexpr size_t kPapxCountOffset = 128; // cpnBtePap
constexpr size_t kLvcCountOffset = 140;  // cpnBteLvc
constexpr size_t kPlcfBteLvcPair = 86;
constexpr uint8_t kLvcMarker = 0xFE;
constexpr size_t kLvcMarkerOffset = 8;
constexpr size_t kLvcTailOffset = 508;
constexpr char kLvcTail[] = {0x02, 0x01, 0x01, 0x01};

// The pages from the next 512 boundary of the WordDocument stream, and their table.
void WritePages(TDocWriter &writer, const std::string &pages, size_t fibPair, size_t countOffset)
{
    DocAlignStream(*writer.Main);
    const auto firstPage = static_cast<uint32_t>(writer.Main->Position() / kDocPageSize);
    writer.Main->Write(pages);
    const size_t n = pages.size() / kDocPageSize;
    std::string table;
    for (size_t i = 0; i < n; ++i) {
        const std::string page = pages.substr(i * kDocPageSize, kDocPageSize);
        // The table has n + 1 FCs and then n page numbers. Two pages starting at page 10 give the
        // first FC of the first page, the last FC of each page, then 10 and 11.
        if (i == 0)
            PutLong(table, DocFkpFirstFc(page));
        PutLong(table, DocFkpLastFc(page));
    }
    for (size_t i = 0; i < n; ++i)
        PutLong(table, firstPage + static_cast<uint32_t>(i));
    DocWriteTableBlock(writer, fibPair, table);
    writer.SetFib32(countOffset, static_cast<uint32_t>(n));
}

// One zeroed page whose two FCs span the whole text, so TextEnd must be final before it is built.
std::string ListCachePage(const TDocWriter &writer)
{
    std::string page(kDocPageSize, '\0');
    platform::WriteLittleEndian32(&page[0], kDocTextStart);
    platform::WriteLittleEndian32(&page[4], writer.TextEnd);
    page[kLvcMarkerOffset] = static_cast<char>(kLvcMarker);
    page.replace(kLvcTailOffset, sizeof kLvcTail, kLvcTail, sizeof kLvcTail);
    return page;
}

} // namespace

void DocWriteTableBlock(TDocWriter &writer, size_t fibOffset, const std::string &block)
{
    // Taken before the write, which moves the position past the block.
    writer.SetFib32(fibOffset, static_cast<uint32_t>(writer.Table->Position()));
    writer.Table->Write(block);
    writer.SetFib32(fibOffset + 4, static_cast<uint32_t>(block.size()));
}

void DocAppendSttbString(std::string &out, const WideString &text, size_t maxLength)
{
    const size_t n = std::min(text.size(), maxLength);
    PutWord(out, static_cast<uint32_t>(n));
    for (size_t i = 0; i < n; ++i)
        PutWord(out, text[i]);
}

platform::CompoundWriteStream &DocDataStream(TDocWriter &writer)
{
    if (writer.Data == nullptr) {
        writer.Data = writer.Storage.CreateStream(u"Data");
        if (writer.Data == nullptr)
            throw WriterFailure("the Data stream cannot be created");
    }
    return *writer.Data;
}

void DocAlignStream(platform::CompoundWriteStream &stream)
{
    // At position 1000 the remainder is 488, so the stream moves on 24 bytes to 1024.
    const uint64_t rest = stream.Position() % kDocPageSize;
    if (rest != 0)
        stream.Seek(stream.Position() + kDocPageSize - rest);
}

void DocWriteFkpTables(TDocWriter &writer)
{
    WritePages(writer, writer.Chpx.Pages(), DocFibBlockOffset(fbPlcfBteChpx), kChpxCountOffset);
    WritePages(writer, writer.Papx.Pages(), DocFibBlockOffset(fbPlcfBtePapx), kPapxCountOffset);
    WritePages(writer, ListCachePage(writer), DocFibPairOffset(kPlcfBteLvcPair), kLvcCountOffset);
}

const TField *DocMarkerField(const TDocWriter &writer, ObjectHandle marker)
{
    const auto &temporary = writer.Markers.Temporary;
    // Temporary markers count down from the first one: a marker two below it has index 2. One
    // above it gives a negative index and falls through to the document.
    const int64_t index = static_cast<int64_t>(kDocFirstTemporaryMarker) - marker;
    if (index >= 0 && index < static_cast<int64_t>(temporary.size()))
        return temporary[static_cast<size_t>(index)].get();
    return writer.Doc.Field(marker);
}

bool IsStyleIndex(const TDoc &doc, int32_t index)
{
    return index >= 0 && index < doc.Styles().Count();
}
