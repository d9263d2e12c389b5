#pragma once
// The piece table of a DOC file (the Clx of the table stream): where the text of each
// CP range lies in the document stream, whether it is 8-bit or Unicode, and the
// property modifier that applies to all of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDocPiece
{
    uint32_t cp = 0;    // first CP
    uint32_t cpLim = 0; // CP after the last
    uint32_t fc = 0;    // byte offset of the text in the document stream
    bool unicode = false;
    uint16_t prm = 0;
};

struct TDocPieceTable
{
    std::vector<std::string> modifiers; // the property lists of the Prc entries
    std::vector<TDocPiece> pieces;
};

// Reads the Clx. A Clx without a piece-descriptor entry gives no pieces. Throws
// DocFileDamaged when the CPs do not increase or a piece's text lies outside a document
// stream of documentSize bytes.
TDocPieceTable DocReadPieceTable(std::string_view clx, bool word97, uint64_t documentSize);

// The single piece of a Word 6/95 file without piece table: 8-bit text at fcMin.
TDocPieceTable DocSinglePiece(uint32_t fcMin, uint32_t length);

// The property list of a piece's modifier: a Prc entry (odd prm), one property made
// from the prm itself (even prm), or nothing (0).
std::string DocPieceModifier(const TDocPieceTable &table, uint16_t prm, bool word97);
