#pragma once
// The PC1 stream cipher with a 128-bit key, as the encrypted document format uses it: the
// key words are rebuilt from the key for every byte, two 16-bit registers carry over, and
// every plaintext byte is fed back into the key. Also the 16-byte hash built on it.
#include <array>
#include <cstdint>
#include <string_view>

using Block16 = std::array<uint8_t, 16>;

constexpr uint32_t kPc1Multiplier = 20021;
constexpr uint32_t kPc1SiFactor = 346;
constexpr uint32_t kPc1WordCount = 8;

struct Pc1State
{
    // The key as its eight big-endian 16-bit words, four to a half, first word highest:
    // the form the keystream reads and the feedback changes.
    uint64_t KeyHigh = 0;
    uint64_t KeyLow = 0;
    uint16_t X1a2 = 0;
    uint16_t Si = 0;

    // Takes the key and clears the registers.
    void SetKey(const Block16 &key);
    // The keystream byte for the next step, from the key as it is now. Inline: it runs
    // twice for every byte of an encrypted document.
    inline uint8_t NextKeystreamByte();
    // Every key byte XORed with the plaintext byte.
    void Feed(uint8_t plain)
    {
        const uint64_t spread = plain * 0x0101010101010101ULL;
        KeyHigh ^= spread;
        KeyLow ^= spread;
    }

    uint8_t Encipher(uint8_t plain)
    {
        const uint8_t k = NextKeystreamByte();
        Feed(plain);
        return plain ^ k;
    }
    uint8_t Decipher(uint8_t cipher)
    {
        const uint8_t plain = cipher ^ NextKeystreamByte();
        Feed(plain);
        return plain;
    }
};

inline uint8_t Pc1State::NextKeystreamByte()
{
    // Only the low 16 bits of every sum and product matter, and those depend only on the
    // low 16 bits of the operands: 32-bit arithmetic truncated once per register is exact.
    uint32_t x1a2 = X1a2;
    uint32_t si = Si;
    uint32_t previous = 0;
    uint32_t inter = 0;
#pragma GCC unroll 8
    for (uint32_t j = 0; j < kPc1WordCount; ++j) {
        const uint64_t half = j < kPc1WordCount / 2 ? KeyHigh : KeyLow;
        const uint32_t keyWord = static_cast<uint32_t>(half >> (48 - 16 * (j % 4))) & 0xFFFF;
        const uint32_t w = previous ^ keyWord;
        const uint32_t newSi = kPc1SiFactor * w;
        // code(j): the registers advance, the word is replaced and the two give the result.
        // Written so that the chain from one x1a2 to the next is one multiply and one add.
        x1a2 = x1a2 * kPc1Multiplier + (si + newSi + j * kPc1Multiplier);
        si = newSi;
        previous = kPc1Multiplier * w + 1;
        inter ^= previous ^ x1a2;
    }
    X1a2 = static_cast<uint16_t>(x1a2);
    Si = static_cast<uint16_t>(si);
    return static_cast<uint8_t>((inter >> 8) ^ (inter & 0xFF));
}

// The hash: the keystream of a state keyed with the start key, fed with the data, folded
// into 16 bytes and run 160 steps more.
Block16 Pc1Hash16(std::string_view data, const Block16 &startKey);
