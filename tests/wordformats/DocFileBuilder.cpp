#include "tests/wordformats/DocFileBuilder.h"

#include "platform/CompoundFileWriter.h"
#include "platform/LittleEndian.h"

namespace {

constexpr uint32_t kCompressed = 1u << 30;

void Put16(std::string &bytes, size_t at, uint16_t value)
{
    platform::WriteLittleEndian16(bytes.data() + at, value);
}

void Put32(std::string &bytes, size_t at, uint32_t value)
{
    platform::WriteLittleEndian32(bytes.data() + at, value);
}

void Append32(std::string &bytes, uint32_t value)
{
    platform::AppendLittleEndian32(bytes, value);
}

// The Clx: the Prc entries, then the PLC of CPs and 8-byte piece descriptors.
std::string Clx(const DocFileSpec &spec, const std::vector<uint32_t> &fcs)
{
    std::string clx;
    for (const std::string &list : spec.modifiers) {
        clx += '\x01';
        platform::AppendLittleEndian16(clx, static_cast<uint16_t>(list.size()));
        clx += list;
    }
    std::string plc;
    uint32_t cp = 0;
    Append32(plc, cp);
    for (const DocPieceSpec &piece : spec.pieces) {
        cp += static_cast<uint32_t>(piece.text.size() / (piece.unicode ? 2 : 1));
        Append32(plc, cp);
    }
    for (size_t i = 0; i < spec.pieces.size(); ++i) {
        platform::AppendLittleEndian16(plc, 0);
        Append32(plc, fcs[i]);
        platform::AppendLittleEndian16(plc, spec.pieces[i].prm);
    }
    clx += '\x02';
    Append32(clx, static_cast<uint32_t>(plc.size()));
    return clx + plc;
}

} // namespace

std::string Utf16Bytes(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text)
        platform::AppendLittleEndian16(bytes, c);
    return bytes;
}

std::string BuildDocFile(const DocFileSpec &spec)
{
    std::string document(kDocTextStart, '\0');
    Put16(document, 0, spec.word97 ? 0xA5EC : 0xA5DC);
    Put16(document, 2, spec.word97 ? 193 : 101);
    Put16(document, 6, 0x0409);
    Put16(document, 0x0A, static_cast<uint16_t>((spec.complex ? 1 << 2 : 0) |
                                                (spec.encrypted ? 1 << 8 : 0) |
                                                (spec.table1 ? 1 << 9 : 0)));
    std::vector<uint32_t> fcs;
    uint32_t characters = 0;
    for (const DocPieceSpec &piece : spec.pieces) {
        const uint32_t at = kDocTextStart + piece.textOffset.value_or(
                                                static_cast<uint32_t>(document.size()) - kDocTextStart);
        if (document.size() < at + piece.text.size())
            document.resize(at + piece.text.size());
        document.replace(at, piece.text.size(), piece.text);
        // 8-bit pieces of a Word 97 file store twice their offset with bit 30 set.
        fcs.push_back(spec.word97 && !piece.unicode ? at * 2 | kCompressed : at);
        characters += static_cast<uint32_t>(piece.text.size() / (piece.unicode ? 2 : 1));
    }
    const uint32_t ccpText = spec.ccpText >= 0 ? static_cast<uint32_t>(spec.ccpText) : characters;
    std::string table = spec.complex || spec.word97 ? Clx(spec, fcs) : std::string();
    if (spec.word97) {
        Put32(document, 0x4C, ccpText);
        Put32(document, 0x1A2, 0);
        Put32(document, 0x1A6, static_cast<uint32_t>(table.size()));
    } else {
        Put32(document, 0x18, kDocTextStart);
        Put32(document, 0x34, ccpText);
        // A Word 6 file keeps its blocks in the document stream, after the text.
        Put32(document, 0x160, static_cast<uint32_t>(document.size()));
        Put32(document, 0x164, static_cast<uint32_t>(table.size()));
        document += table;
    }
    if (spec.fibPatch)
        Put32(document, spec.fibPatch->first, spec.fibPatch->second);

    platform::CompoundFileWriter writer;
    writer.CreateStream(u"WordDocument")->Write(document);
    if (spec.word97) {
        writer.CreateStream(spec.table1 ? u"1Table" : u"0Table")->Write(table);
        // The other table stream holds a piece table without pieces: reading it shows.
        writer.CreateStream(spec.table1 ? u"0Table" : u"1Table")->Write(std::string(table.size(), '\0'));
        if (spec.dataStream)
            writer.CreateStream(u"Data")->Write(std::string(8, '\0'));
    }
    return writer.Serialize();
}
