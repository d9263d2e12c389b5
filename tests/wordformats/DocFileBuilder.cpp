/*
 * Turns a DocFileSpec into the bytes of a compound file holding a DOC document. BuildDocFile lays
 * down a zeroed header and the text, then the 512-byte pages of formatting runs and the section
 * lists, and after them the tables, whose offsets and lengths it writes back into the header. The
 * block helpers return plain strings, so a block gets its place when it is appended. Word 97
 * blocks collect in a table stream of their own, while Word 6 blocks extend a copy of the
 * document.
 */
#include "tests/wordformats/DocFileBuilder.h"

#include "platform/LittleEndian.h"
#include "platform/compoundfile/CompoundFileWriter.h"

#include <cstring>

namespace {

// Marks a piece offset as one of 8-bit text. Text at byte 1536 is stored as 3072 with this bit,
// 0x40000C00.
constexpr uint32_t kCompressed = 1u << 30;

// Overwrites bytes in place and never grows the string, so the caller must have sized it to at
// least at + 2 bytes.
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
    // Each modifier gets the tag byte 1 and a 16-bit length. A piece's prm refers to these entries
    // by position, so their order matters.
    for (const std::string &list : spec.modifiers) {
        clx += '\x01';
        platform::AppendLittleEndian16(clx, static_cast<uint16_t>(list.size()));
        clx += list;
    }
    std::string plc;
    uint32_t cp = 0;
    Append32(plc, cp);
    for (const DocPieceSpec &piece : spec.pieces) {
        // Positions count characters, not bytes, so a Unicode piece adds half its size. An 8-bit
        // piece of 3 bytes followed by a Unicode piece of 4 bytes gives the positions 0, 3 and 5.
        cp += static_cast<uint32_t>(piece.text.size() / (piece.unicode ? 2 : 1));
        Append32(plc, cp);
    }
    // One descriptor for each piece, 2 + 4 + 2 bytes, after one more position than there are
    // pieces. fcs must hold an offset for each piece in the same order, which the loop in
    // BuildDocFile sees to.
    for (size_t i = 0; i < spec.pieces.size(); ++i) {
        platform::AppendLittleEndian16(plc, 0);
        Append32(plc, fcs[i]);
        platform::AppendLittleEndian16(plc, spec.pieces[i].prm);
    }
    // The piece table has the tag byte 2 and a 32-bit length, unlike the 16-bit length of the
    // modifiers before it.
    clx += '\x02';
    Append32(clx, static_cast<uint32_t>(plc.size()));
    return clx + plc;
}

constexpr size_t kPageSize = 512;

// Runs packed into FKP pages; each page's property lists fill it from its end.
std::vector<std::string> FkpPages(const std::vector<DocRunSpec> &runs, bool paragraph, bool word97,
                                  std::vector<uint32_t> &limits)
{
    // Bytes that one run takes in the array after the positions. Just the first of them is filled,
    // with the place of the property list; the rest of a paragraph entry stays zero.
    const size_t entry = !paragraph ? 1 : word97 ? 13 : 7;
    std::vector<std::string> pages;
    // The inner loop advances i. When a run no longer fits, i stays on it and the next page begins
    // with that run, so a run must fit on an empty page.
    for (size_t i = 0; i < runs.size();) {
        std::string page(kPageSize, '\0');
        // The last byte of the page is kept for the run count, so the lists start below byte 511.
        size_t top = kPageSize - 1; // property lists go below this
        size_t n = 0;
        std::vector<std::pair<size_t, uint8_t>> offsets;
        for (; i < runs.size(); ++i, ++n) {
            const DocRunSpec &run = runs[i];
            std::string list;
            if (paragraph)
                platform::AppendLittleEndian16(list, run.style);
            list += run.sprms;
            // The length byte of a paragraph list counts 16-bit words, so the list is padded to an
            // even size. A style number and a 3-byte SPRM make 5 bytes, padded to 6 and stored
            // with the count 3.
            if (paragraph && list.size() % 2)
                list += '\0';
            const std::string stored =
                paragraph ? std::string(1, static_cast<char>(list.size() / 2)) + list
                          : std::string(1, static_cast<char>(list.size())) + list;
            // Size of the page's front part if this run is taken too: n + 1 runs need n + 2
            // positions and n + 1 entries. The first Word 97 paragraph run needs 8 + 13 = 21
            // bytes.
            const size_t heads = 4 * (n + 2) + (n + 1) * entry;
            // Lists start on even bytes because their place is stored halved, which lets any place
            // in a 512-byte page fit in one byte. With top at 511 and 7 bytes to store, the list
            // goes to 504 and the entry holds 252.
            size_t at = (top - stored.size()) & ~size_t{1};
            // The first test also covers a list larger than top, where the unsigned subtraction
            // above wraps round. The second catches the one byte lost by rounding down to an even
            // place.
            if (top < stored.size() + heads || at < heads)
                break;
            std::memcpy(page.data() + at, stored.data(), stored.size());
            top = at;
            Put32(page, 4 * n, kDocTextStart + run.first);
            // The entries lie behind the positions, and how many positions there are is known when
            // the page is full. The offsets wait here until then.
            offsets.push_back({n, static_cast<uint8_t>(at / 2)});
        }
        // The closing position is the one limit that is stored. An earlier run ends where the next
        // begins, so runs have to follow each other without gaps.
        Put32(page, 4 * n, kDocTextStart + runs[i - 1].limit);
        for (const auto &[j, offset] : offsets)
            page[4 * (n + 1) + j * entry] = static_cast<char>(offset);
        page[kPageSize - 1] = static_cast<char>(n);
        pages.push_back(page);
        // BinTable needs the end of each page, so limits gets one value per page, in page order.
        limits.push_back(kDocTextStart + runs[i - 1].limit);
    }
    return pages;
}

// The bin table of pages starting at page number firstPage.
std::string BinTable(const std::vector<DocRunSpec> &runs, const std::vector<uint32_t> &limits,
                     uint32_t firstPage, bool word97)
{
    if (runs.empty())
        return {};
    std::string table;
    // The table has one more position than pages: the start of the first run, then the limit of
    // each page. The page numbers follow, 4 bytes wide in Word 97 and 2 bytes in Word 6.
    Append32(table, kDocTextStart + runs.front().first);
    for (uint32_t limit : limits)
        Append32(table, limit);
    for (size_t k = 0; k < limits.size(); ++k) {
        if (word97)
            Append32(table, firstPage + static_cast<uint32_t>(k));
        else
            platform::AppendLittleEndian16(table, static_cast<uint16_t>(firstPage + k));
    }
    return table;
}

std::string Fonts(const std::vector<DocFontSpec> &fonts, bool word97)
{
    if (fonts.empty())
        return {};
    std::string records;
    for (const DocFontSpec &font : fonts) {
        std::string record(word97 ? 40 : 6, '\0');
        record[4] = static_cast<char>(font.charSet);
        // Index of the second name within the names, counted in characters, or 0 without one. For
        // "Arial" it is 6, behind the five letters and their zero.
        record[5] = static_cast<char>(font.altName.empty() ? 0 : font.name.size() + 1);
        std::string names = font.name + '\0' + (font.altName.empty() ? "" : font.altName + '\0');
        // Widens each byte to one UTF-16 unit, which gives the right text for ASCII names.
        if (word97)
            names = Utf16Bytes(std::u16string(names.begin(), names.end()));
        record += names;
        // The length byte leaves itself out. "Arial" in Word 97 takes 40 + 12 = 52 bytes and
        // stores 51. It is set last because the names decide the size, and being one byte it
        // limits a record to 256 bytes.
        record[0] = static_cast<char>(record.size() - 1);
        records += record;
    }
    std::string table;
    // Word 97 starts with the number of fonts, Word 6 with the size of the whole table including
    // these two bytes.
    if (word97)
        Append32(table, static_cast<uint32_t>(fonts.size()));
    else
        platform::AppendLittleEndian16(table, static_cast<uint16_t>(records.size() + 2));
    return table + records;
}

// Pads before the length so that it starts on an even byte counted from the start of the style.
// The padding belongs to neither property list and is not in the stored length.
void AppendUpx(std::string &std, const std::string &upx)
{
    if (std.size() % 2)
        std += '\0';
    platform::AppendLittleEndian16(std, static_cast<uint16_t>(upx.size()));
    std += upx;
}

std::string StyleSheet(const DocFileSpec &spec)
{
    if (spec.styles.empty())
        return {};
    const bool word97 = spec.word97;
    const uint16_t base = word97 ? 10 : 8;
    std::string stsh;
    platform::AppendLittleEndian16(stsh, 18);
    std::string stshi(18, '\0');
    Put16(stshi, 0, static_cast<uint16_t>(spec.styles.size()));
    Put16(stshi, 2, base);
    Put16(stshi, 12, spec.standardFont);
    stsh += stshi;
    for (const DocStyleSpec &style : spec.styles) {
        // An empty slot is a zero length with nothing after it. It still takes up a style number,
        // so the styles behind it keep theirs.
        if (style.kind == 0) {
            platform::AppendLittleEndian16(stsh, 0);
            continue;
        }
        std::string std(base, '\0');
        Put16(std, 0, style.sti);
        // The kind sits in the low 4 bits and the base style in the 12 above. A paragraph style
        // with the default base 4095 gives 0xFFF1.
        Put16(std, 2, static_cast<uint16_t>(style.kind | style.base << 4));
        Put16(std, 4, static_cast<uint16_t>(style.next << 4));
        if (word97) {
            platform::AppendLittleEndian16(std, static_cast<uint16_t>(style.name.size()));
            std += Utf16Bytes(style.name) + std::string(2, '\0');
        } else {
            std += static_cast<char>(style.name.size());
            for (char16_t c : style.name)
                std += static_cast<char>(c);
            std += '\0';
        }
        // A paragraph style has two lists, the paragraph one first; a character style has just the
        // second. The two leading zero bytes stand where a paragraph run's list has its style
        // number.
        if (style.kind == 1)
            AppendUpx(std, std::string(2, '\0') + style.parSprms);
        AppendUpx(std, style.charSprms);
        platform::AppendLittleEndian16(stsh, static_cast<uint16_t>(std.size()));
        stsh += std;
    }
    return stsh;
}

std::string Level(const DocLevelSpec &level)
{
    std::string lvl(28, '\0');
    Put32(lvl, 0, static_cast<uint32_t>(level.start));
    lvl[4] = static_cast<char>(level.format);
    lvl[5] = static_cast<char>(level.flags);
    // The two sizes come in the opposite order to the data: character size first, but the
    // paragraph list is written first. Each size is one byte, so a list can hold at most 255
    // bytes.
    lvl[24] = static_cast<char>(level.charSprms.size());
    lvl[25] = static_cast<char>(level.parSprms.size());
    lvl += level.parSprms + level.charSprms;
    platform::AppendLittleEndian16(lvl, static_cast<uint16_t>(level.text.size()));
    return lvl + Utf16Bytes(level.text);
}

// The fixed 28-byte records of the lists come first, then the levels of all lists in the same
// order. Nothing marks where one list's levels end, so their number has to agree with the simple
// flag.
std::string ListDefinitions(const std::vector<DocListSpec> &lists)
{
    std::string block;
    platform::AppendLittleEndian16(block, static_cast<uint16_t>(lists.size()));
    std::string levels;
    for (const DocListSpec &list : lists) {
        std::string lstf(28, '\0');
        Put32(lstf, 0, static_cast<uint32_t>(list.id));
        lstf[26] = list.simple ? 1 : 0;
        block += lstf;
        for (const DocLevelSpec &level : list.levels)
            levels += Level(level);
    }
    return block + levels;
}

// Written like the list definitions: a count, the 16-byte records together, then the level
// overrides of each record in turn. Byte 12 of a record says how many of them are its own.
std::string Overrides(const std::vector<DocOverrideSpec> &overrides)
{
    std::string block;
    Append32(block, static_cast<uint32_t>(overrides.size()));
    std::string data;
    for (const DocOverrideSpec &lfo : overrides) {
        std::string record(16, '\0');
        Put32(record, 0, static_cast<uint32_t>(lfo.id));
        record[12] = static_cast<char>(lfo.levels.size());
        block += record;
        for (const DocLevelOverrideSpec &level : lfo.levels) {
            std::string lfolvl(8, '\0');
            Put32(lfolvl, 0, static_cast<uint32_t>(level.start));
            // The level number shares its byte with two flags. Restarting level 0 gives 0x10; a
            // format adds 0x20 and is written right behind these 8 bytes.
            lfolvl[4] = static_cast<char>(level.level | (level.startAt ? 0x10 : 0) |
                                          (level.format ? 0x20 : 0));
            data += lfolvl;
            if (level.format)
                data += Level(*level.format);
        }
    }
    return block + data;
}

} // namespace

// Adds no length of its own, so an operand of variable size must bring its count along. For Word 6
// just the low byte of the code is kept.
std::string Sprm(uint16_t code, std::string_view operand, bool word97)
{
    std::string sprm;
    if (word97)
        platform::AppendLittleEndian16(sprm, code);
    else
        sprm += static_cast<char>(code);
    return sprm + std::string(operand);
}

std::string Le16(uint16_t value)
{
    std::string bytes;
    platform::AppendLittleEndian16(bytes, value);
    return bytes;
}

std::string Le32(uint32_t value)
{
    std::string bytes;
    Append32(bytes, value);
    return bytes;
}

std::string Byte(int value)
{
    return std::string(1, static_cast<char>(value));
}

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
    // Bit 2 is complex, bit 8 encrypted and bit 9 the choice of table stream, so a complex file
    // using "1Table" stores 0x0204. The encrypted flag changes this bit alone; the text is written
    // as given.
    Put16(document, 0x0A,
          static_cast<uint16_t>((spec.complex ? 1 << 2 : 0) | (spec.encrypted ? 1 << 8 : 0) |
                                (spec.table1 ? 1 << 9 : 0)));
    std::vector<uint32_t> fcs;
    uint32_t characters = 0;
    for (const DocPieceSpec &piece : spec.pieces) {
        // Without an offset the text goes to the end of what has been written so far. That is not
        // the end of the previous piece if that one was placed inside earlier text.
        const uint32_t at =
            kDocTextStart +
            piece.textOffset.value_or(static_cast<uint32_t>(document.size()) - kDocTextStart);
        // A piece placed past the end leaves zero bytes in the gap, and one placed over earlier
        // text replaces it.
        if (document.size() < at + piece.text.size())
            document.resize(at + piece.text.size());
        document.replace(at, piece.text.size(), piece.text);
        // 8-bit pieces of a Word 97 file store twice their offset with bit 30 set.
        fcs.push_back(spec.word97 && !piece.unicode ? at * 2 | kCompressed : at);
        characters += static_cast<uint32_t>(piece.text.size() / (piece.unicode ? 2 : 1));
    }
    const uint32_t ccpText = spec.ccpText >= 0 ? static_cast<uint32_t>(spec.ccpText) : characters;
    // FKP pages after the text, on page boundaries.
    document.resize((document.size() + kPageSize - 1) / kPageSize * kPageSize);
    std::vector<uint32_t> charLimits;
    std::vector<uint32_t> parLimits;
    // Taken before the pages are appended, as it is the number of the first one. FkpPages also
    // fills charLimits, which BinTable reads further down.
    const auto charFirst = static_cast<uint32_t>(document.size() / kPageSize);
    for (const std::string &page : FkpPages(spec.charRuns, false, spec.word97, charLimits))
        document += page;
    const auto parFirst = static_cast<uint32_t>(document.size() / kPageSize);
    for (const std::string &page : FkpPages(spec.parRuns, true, spec.word97, parLimits))
        document += page;

    // The sections' property lists, after the pages.
    std::vector<uint32_t> sepxAt;
    for (const DocSectionSpec &section : spec.sections) {
        // The list's place is noted before it is appended.
        sepxAt.push_back(section.sprms ? static_cast<uint32_t>(document.size()) : 0xFFFFFFFF);
        if (section.sprms) {
            platform::AppendLittleEndian16(document, static_cast<uint16_t>(section.sprms->size()));
            document += *section.sprms;
        }
    }

    // A Word 6 file keeps its blocks in the document stream, after the text.
    std::string table = spec.word97 ? std::string() : document;
    // Writes the offset and, 4 bytes on, the length into the header, then appends the bytes. An
    // empty block still gets an offset, with length 0.
    const auto block = [&](uint16_t word6, uint16_t word97, const std::string &bytes) {
        Put32(document, spec.word97 ? word97 : word6, static_cast<uint32_t>(table.size()));
        Put32(document, (spec.word97 ? word97 : word6) + 4, static_cast<uint32_t>(bytes.size()));
        table += bytes;
    };
    block(0x160, 0x1A2, spec.complex || spec.word97 ? Clx(spec, fcs) : std::string());
    block(0xB8, 0xFA, BinTable(spec.charRuns, charLimits, charFirst, spec.word97));
    block(0xC0, 0x102, BinTable(spec.parRuns, parLimits, parFirst, spec.word97));
    block(0xD0, 0x112, Fonts(spec.fonts, spec.word97));
    block(0x60, 0xA2, StyleSheet(spec));
    if (spec.word97 && !spec.lists.empty()) {
        // Only the offset is set here, whereas block() would also write a length behind it. The
        // overrides follow directly, and their Word 6 field is 0 because this branch is for Word
        // 97.
        Put32(document, 0x2E2, static_cast<uint32_t>(table.size()));
        table += ListDefinitions(spec.lists);
        block(0, 0x2EA, Overrides(spec.overrides));
    }
    if (!spec.sections.empty()) {
        std::string plc;
        Append32(plc, 0);
        for (const DocSectionSpec &section : spec.sections)
            Append32(plc, section.cpLim);
        // Each section has a 12-byte descriptor with its list's offset at byte 2, after one more
        // position than there are sections.
        for (uint32_t fc : sepxAt) {
            std::string sed(12, '\0');
            Put32(sed, 2, fc);
            plc += sed;
        }
        block(0x88, 0xCA, plc);
    }
    // Extra blocks come after the built ones, so one that names the same header field takes its
    // place. The single values below can in turn replace those.
    for (const DocBlockSpec &extra : spec.blocks)
        block(extra.word6Fc, extra.word97Fc, extra.bytes);
    for (const auto &[offset, value] : spec.fibValues)
        Put32(document, offset, value);
    if (spec.word97) {
        Put32(document, 0x4C, ccpText);
    } else {
        Put32(document, 0x18, kDocTextStart);
        Put32(document, 0x34, ccpText);
        // The fields were written into document after table was copied from it, so the header is
        // brought over before table becomes the stream.
        table.replace(0, kDocTextStart, document, 0, kDocTextStart);
        document = table;
    }
    // Comes last so that it overrides whatever the steps above put there.
    if (spec.fibPatch)
        Put32(document, spec.fibPatch->first, spec.fibPatch->second);

    platform::CompoundFileWriter writer;
    writer.CreateStream(u"WordDocument")->Write(document);
    if (spec.word97) {
        writer.CreateStream(spec.table1 ? u"1Table" : u"0Table")->Write(table);
        // The other table stream holds a piece table without pieces: reading it shows.
        writer.CreateStream(spec.table1 ? u"0Table" : u"1Table")
            ->Write(std::string(table.size(), '\0'));
        if (spec.dataStream)
            writer.CreateStream(u"Data")->Write(spec.data.empty() ? std::string(8, '\0')
                                                                  : spec.data);
    }
    for (const auto &[name, bytes] : spec.streams)
        writer.CreateStream(name)->Write(bytes);
    return writer.Serialize();
}
