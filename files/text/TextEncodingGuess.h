#pragma once
// How the plain-text reader tells the encoding of bytes that carry no byte-order mark:
// the UTF-8 test, UTF-16 told by where its zero bytes stand, and the guess among the
// eight Windows code pages from letter frequencies.
#include <cstdint>
#include <span>

// Whether the bytes are UTF-8: every lead byte is followed by its continuation bytes
// (sequences of up to four bytes), and no byte is zero. A sequence cut off at the end of
// bytes passes unless complete says that the source ends there. sevenBitOnly tells
// whether no multi-byte sequence was seen.
bool TextIsUtf8(std::span<const uint8_t> bytes, bool complete, bool &sevenBitOnly);

// UTF-16 without a mark: teUtf16LittleEndian when zero bytes stand in many 16-bit units,
// mostly at odd offsets; teUtf16BigEndian when mostly at even ones; else teUnknown.
int32_t GuessUtf16ByZeroBytes(std::span<const uint8_t> bytes);

// The average letter weight of the bytes read in a code page encoding (4 to 11).
int32_t CodePageScore(int32_t encoding, std::span<const uint8_t> bytes);
// The code page encoding with the best score; a tie with the system's code page takes
// that one, else a tie with 1252 takes 1252.
int32_t GuessCodePage(std::span<const uint8_t> bytes);
