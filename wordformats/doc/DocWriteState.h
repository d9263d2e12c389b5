#pragma once
// The state of one run of the DOC writer, shared by its parts: the compound file and its
// three streams, the FIB being filled, the numbers given to fonts, styles and lists, the
// text written so far and the property pages being built.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "files/TSaveContext.h"
#include "foundation/HandleTable.h"
#include "platform/LittleEndian.h"
#include "platform/compoundfile/CompoundFileWriter.h"
#include "wordformats/doc/DocShapeLists.h"
#include "wordformats/doc/DocWriteFkp.h"
#include "wordformats/doc/DocWriteMarkerState.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class TDoc;
class TSection;

constexpr uint32_t kDocTextStart = 1536; // the FC of the first text byte, just past the FIB

// One entry of the written style sheet: a document style, or one of the character
// styles the format expects (docIndex -1).
struct TDocWriteStyle
{
    int32_t docIndex = -1;
    int32_t builtInId = -1;
    WideString name;
    int32_t base = -1; // entry index
    bool character = false;
    bool userStyle = false; // written as a user style although it has a built-in id
    TCharAttrs chars{};     // a character style's own attributes
    int32_t istd = 0;
};

struct TDocWriter
{
    TDocWriter(TSaveContext &context, TDoc &doc) : Context(context), Doc(doc) {}
    TDocWriter(const TDocWriter &) = delete;
    TDocWriter &operator=(const TDocWriter &) = delete;

    TSaveContext &Context;
    TDoc &Doc;
    platform::CompoundFileWriter Storage;
    platform::CompoundWriteStream *Main = nullptr;
    platform::CompoundWriteStream *Table = nullptr;
    platform::CompoundWriteStream *Data = nullptr; // on first use
    std::string Fib = std::string(kDocTextStart, '\0');

    // Numbers.
    std::unordered_map<ObjectHandle, int32_t> FontNumbers;
    std::vector<std::pair<WideString, uint8_t>> FontTable; // name and character set, by number
    std::vector<TDocWriteStyle> Styles; // the document's styles first, at their own index
    int32_t StyleCount = 0;             // cstd
    std::vector<ObjectHandle> Lists;    // a list's number is its position + 1

    // Text.
    bool Unicode = false;
    uint32_t TextEnd = kDocTextStart;
    std::string TextBuffer;
    TDocFkp Chpx{false};
    TDocFkp Papx{true};
    std::vector<std::pair<int32_t, const TSection *>> Sections; // CP after a break
    std::map<std::string, uint32_t> HugePapx; // block without istd to its Data offset
    TDocMarkerState Markers;

    // Pictures.
    TDocShapeLists Shapes;

    // The table whose rows are being written: its paragraphs, its indent and whether the
    // range written holds all of it, found once per table rather than once per row.
    struct TableFacts
    {
        int32_t FirstPar = -1;
        int32_t LastPar = -1;
        int32_t Indent = 0;
        bool Whole = false;
    } CurrentTable;

    int32_t Cp() const
    {
        return static_cast<int32_t>((TextEnd - kDocTextStart) >> (Unicode ? 1 : 0));
    }
    void SetFib16(size_t offset, uint32_t value)
    {
        platform::WriteLittleEndian16(&Fib[offset], static_cast<uint16_t>(value));
    }
    void SetFib32(size_t offset, uint32_t value)
    {
        platform::WriteLittleEndian32(&Fib[offset], value);
    }
    uint32_t Fib32(size_t offset) const { return platform::ReadLittleEndian32(&Fib[offset]); }
};

// Little-endian building blocks of property lists and tables.
inline void PutByte(std::string &out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
}
inline void PutWord(std::string &out, uint32_t value)
{
    platform::AppendLittleEndian16(out, value);
}
inline void PutLong(std::string &out, uint32_t value)
{
    platform::AppendLittleEndian32(out, value);
}
// The CPs of a PLC, 32 bits each.
inline void DocPutCps(std::string &out, const std::vector<int32_t> &cps)
{
    for (int32_t cp : cps)
        PutLong(out, static_cast<uint32_t>(cp));
}
// One SPRM with an operand of size 1, 2 or 4 bytes.
inline void PutValue(std::string &out, uint16_t sprm, uint8_t size, uint32_t value)
{
    PutWord(out, sprm);
    if (size == 1)
        PutByte(out, value);
    else if (size == 2)
        PutWord(out, value);
    else
        PutLong(out, value);
}

// Writes bytes to the table stream; fc and lcb of the block go to the FIB pair at
// fibOffset (lcb 0 and fc the position when the block is empty).
void DocWriteTableBlock(TDocWriter &writer, size_t fibOffset, const std::string &block);
// A string of an extended string table: its length in 16 bits and its UTF-16 units, cut
// to maxLength.
void DocAppendSttbString(std::string &out, const WideString &text, size_t maxLength);
// The Data stream, created on first use.
platform::CompoundWriteStream &DocDataStream(TDocWriter &writer);
// Moves a stream to the next multiple of 512 unless it is at one.
void DocAlignStream(platform::CompoundWriteStream &stream);
// The CHPX pages, the PAPX pages and the list-cache page, each group from the next
// multiple of 512 in the WordDocument stream, and their page tables.
void DocWriteFkpTables(TDocWriter &writer);
// The field of a marker code: the document's, or one of the writer's temporary ones.
const TField *DocMarkerField(const TDocWriter &writer, ObjectHandle marker);
// Whether the document's style list holds a style of that index.
bool IsStyleIndex(const TDoc &doc, int32_t index);
