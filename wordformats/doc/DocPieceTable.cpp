/*
 * Splits a Clx into its leading Prc entries, kept as raw property lists, and the piece descriptors
 * behind them, and turns a piece's prm into a property list on request. An odd prm is an index
 * into the modifiers in file order, so DocPieceModifier needs the same table that the piece came
 * from. Text without a piece table becomes one 8-bit piece in the same structure.
 */
#include "wordformats/doc/DocPieceTable.h"

#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocFileDamaged.h"

#include <array>

namespace {

constexpr uint8_t kClxtPrc = 1;
constexpr uint8_t kClxtPlcPcd = 2;
constexpr size_t kPcdSize = 8;
constexpr uint32_t kCompressedFlag = 1u << 30;

// The Word 97 SPRM a single-property modifier stands for, by isprm; 0 changes nothing.
constexpr std::array<uint16_t, 128> SinglePropertySprms()
{
    // The array starts out zeroed, so an isprm that is not among the pairs maps to 0.
    std::array<uint16_t, 128> sprms{};
    constexpr std::pair<int, uint16_t> pairs[] = {
        {4, 0x2602},   {5, 0x2403},   {6, 0x2404},   {7, 0x2405},   {8, 0x2406},   {9, 0x2407},
        {10, 0x2408},  {11, 0x2409},  {12, 0x260A},  {14, 0x240C},  {24, 0x2416},  {25, 0x2417},
        {29, 0x261B},  {37, 0x2423},  {44, 0x242A},  {50, 0x2430},  {51, 0x2431},  {53, 0x2433},
        {54, 0x2434},  {55, 0x2435},  {56, 0x2436},  {57, 0x2437},  {58, 0x2438},  {61, 0x243B},
        {66, 0x0801},  {67, 0x0802},  {71, 0x0806},  {75, 0x080A},  {77, 0x2A0C},  {78, 0x0858},
        {79, 0x2859},  {83, 0x2A33},  {85, 0x0835},  {86, 0x0836},  {87, 0x0837},  {88, 0x0838},
        {89, 0x0839},  {90, 0x083A},  {91, 0x083B},  {92, 0x083C},  {94, 0x2A3E},  {98, 0x2A42},
        {100, 0x2A44}, {102, 0x2A46}, {104, 0x2A48}, {115, 0x2A53}, {116, 0x0854}, {117, 0x0855},
        {118, 0x0856}, {119, 0x2E00}, {120, 0x2640}, {127, 0xC08B},
    };
    for (const auto &[isprm, sprm] : pairs)
        sprms[isprm] = sprm;
    return sprms;
}

constexpr std::array<uint16_t, 128> kSinglePropertySprms = SinglePropertySprms();

} // namespace

TDocPieceTable DocReadPieceTable(std::string_view clx, bool word97, uint64_t documentSize)
{
    const platform::LittleEndianView v(clx);
    TDocPieceTable table;
    size_t at = 0;
    // A Prc is a type byte, a 16-bit size and that many bytes, so a size of 10 moves on by 13.
    while (v.Has(at, 3) && v.U8(at) == kClxtPrc) {
        const size_t size = v.U16(at + 1);
        table.modifiers.emplace_back(v.Sub(at + 3, size));
        at += 3 + size;
    }
    if (!v.Has(at, 5) || v.U8(at) != kClxtPlcPcd)
        return table;
    const size_t plcStart = at + 5;
    // The stated size is cut to what the Clx still holds, so the count covers only descriptors
    // that are present.
    const size_t plcSize = std::min<uint64_t>(v.U32(at + 1), v.Size() - plcStart);
    // A count of n takes n + 1 CPs of 4 bytes and n descriptors of 8 bytes: 28 bytes give (28 - 4)
    // / 12 = 2 pieces.
    const size_t count = plcSize >= 4 ? (plcSize - 4) / (4 + kPcdSize) : 0;
    const size_t pcds = plcStart + 4 * (count + 1);
    for (size_t i = 0; i < count; ++i) {
        TDocPiece piece;
        piece.cp = v.U32(plcStart + 4 * i);
        piece.cpLim = v.U32(plcStart + 4 * (i + 1));
        const uint32_t fc = v.U32(pcds + kPcdSize * i + 2);
        piece.prm = v.U16(pcds + kPcdSize * i + 6);
        piece.unicode = word97 && !(fc & kCompressedFlag);
        // With the flag set the stored offset is doubled: 0x40000800 means 8-bit text at byte
        // 0x400.
        piece.fc = fc & kCompressedFlag ? (fc & ~kCompressedFlag) / 2 : fc;
        if (piece.cpLim <= piece.cp)
            throw DocFileDamaged("piece table CPs do not increase");
        // Shifting by the flag doubles the length for Unicode: 100 characters take 200 bytes.
        const uint64_t bytes = uint64_t{piece.cpLim - piece.cp} << piece.unicode;
        if (piece.fc + bytes > documentSize)
            throw DocFileDamaged("piece outside the document stream");
        table.pieces.push_back(piece);
    }
    return table;
}

TDocPieceTable DocSinglePiece(uint32_t fcMin, uint32_t length)
{
    TDocPieceTable table;
    if (length > 0)
        table.pieces.push_back({0, length, fcMin, false, 0});
    return table;
}

std::string DocPieceModifier(const TDocPieceTable &table, uint16_t prm, bool word97)
{
    if (prm == 0)
        return {};
    if (prm & 1) {
        // A prm of 5 means modifiers[2]; an index past the end gives an empty list.
        const size_t index = prm >> 1;
        return index < table.modifiers.size() ? table.modifiers[index] : std::string();
    }
    // Bits 1 to 7 are the isprm and the high byte is the operand: 0x0112 gives isprm 9 and value
    // 1, which becomes the bytes 07 24 01 in Word 97 form and 09 01 in the older one.
    const uint8_t isprm = prm >> 1 & 0x7F;
    const auto value = static_cast<char>(prm >> 8);
    if (!word97)
        return {static_cast<char>(isprm), value};
    const uint16_t sprm = kSinglePropertySprms[isprm];
    return {static_cast<char>(sprm & 0xFF), static_cast<char>(sprm >> 8), value};
}
