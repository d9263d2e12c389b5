#pragma once
// Small DOC files for the reader's tests, laid out from tables: a FIB of either version,
// the text pieces, a piece table and a character FKP, stored with our compound-file
// writer. Only what the reader of the main text looks at is filled in.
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
    // A FIB pair to overwrite (Word 97 offsets): the piece table's by default.
    std::optional<std::pair<uint16_t, uint32_t>> fibPatch;
};

constexpr uint32_t kDocTextStart = 1536;

std::string BuildDocFile(const DocFileSpec &spec);
// Text as a Unicode piece stores it.
std::string Utf16Bytes(std::u16string_view text);
