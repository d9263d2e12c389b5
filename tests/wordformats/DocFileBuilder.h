#pragma once
// Small DOC files for the reader's tests, laid out from tables: a FIB of either version,
// the text pieces, a piece table, formatting runs in FKP pages, fonts, a style sheet and
// lists, stored with our compound-file writer. Only what the reader looks at is filled in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DocPieceSpec
{
    std::string text; // as stored: 8-bit bytes, or UTF-16LE for a Unicode piece
    bool unicode = false;
    uint16_t prm = 0;
    // Where the piece's text lies, in bytes from the start of the text; by default
    // after the piece before.
    std::optional<uint32_t> textOffset;
};

// A formatting run over bytes [first, limit) of the stored text (counted from the text's
// start), with its property list.
struct DocRunSpec
{
    uint32_t first = 0;
    uint32_t limit = 0;
    std::string sprms;
    uint16_t style = 0; // paragraph runs: the style number (istd)
};

struct DocFontSpec
{
    std::string name; // ASCII
    uint8_t charSet = 0;
    std::string altName;
};

// One slot of the style sheet; an empty name and kind 0 leave the slot empty.
struct DocStyleSpec
{
    uint16_t sti = 4094;
    uint8_t kind = 1; // 1 paragraph, 2 character
    uint16_t base = 4095;
    uint16_t next = 0;
    std::u16string name;
    std::string parSprms; // paragraph styles
    std::string charSprms;
};

struct DocLevelSpec
{
    int32_t start = 1;
    uint8_t format = 0;
    uint8_t flags = 0; // byte 5: alignment, legal, no-restart
    std::string parSprms;
    std::string charSprms;
    std::u16string text;
};

struct DocListSpec
{
    int32_t id = 0;
    bool simple = false;
    std::vector<DocLevelSpec> levels; // 1 or 9
};

struct DocLevelOverrideSpec
{
    uint8_t level = 0;
    bool startAt = false;
    int32_t start = 0;
    std::optional<DocLevelSpec> format;
};

struct DocOverrideSpec
{
    int32_t id = 0;
    std::vector<DocLevelOverrideSpec> levels;
};

// A block of the table stream (in a Word 6 file: the document stream), at the FIB fields
// of its version.
struct DocBlockSpec
{
    uint16_t word97Fc = 0;
    uint16_t word6Fc = 0;
    std::string bytes;
};

// A section: its end CP and its property list (none: no SEPX, fcSepx -1).
struct DocSectionSpec
{
    uint32_t cpLim = 0;
    std::optional<std::string> sprms;
};

struct DocFileSpec
{
    bool word97 = true;
    bool complex = true;
    bool encrypted = false;
    bool table1 = false;    // "1Table" rather than "0Table" (Word 97)
    bool dataStream = true; // a "Data" stream beside the others (Word 97)
    std::vector<DocPieceSpec> pieces;
    std::vector<std::string> modifiers; // the Prc entries of the Clx
    int32_t ccpText = -1;               // -1: the pieces' length
    std::vector<DocRunSpec> charRuns;
    std::vector<DocRunSpec> parRuns;
    std::vector<DocFontSpec> fonts;
    std::vector<DocStyleSpec> styles; // by style number; none: no style sheet
    uint16_t standardFont = 0;
    std::vector<DocListSpec> lists;
    std::vector<DocOverrideSpec> overrides;
    std::string data; // the "Data" stream's bytes
    std::vector<DocBlockSpec> blocks;
    // Further streams of the compound file, such as property sets.
    std::vector<std::pair<std::u16string, std::string>> streams;
    std::vector<DocSectionSpec> sections; // none: no section descriptors
    // 32-bit FIB values to set (the version's offsets), such as story lengths.
    std::vector<std::pair<uint16_t, uint32_t>> fibValues;
    // A FIB pair to overwrite (Word 97 offsets): the piece table's by default.
    std::optional<std::pair<uint16_t, uint32_t>> fibPatch;
};

constexpr uint32_t kDocTextStart = 1536;

std::string BuildDocFile(const DocFileSpec &spec);
// Text as a Unicode piece stores it.
std::string Utf16Bytes(std::u16string_view text);
// One SPRM: the code (16-bit for Word 97, 8-bit for Word 6) and its operand bytes.
std::string Sprm(uint16_t code, std::string_view operand, bool word97 = true);
// Little-endian bytes of a value.
std::string Le16(uint16_t value);
std::string Le32(uint32_t value);
std::string Byte(int value);
