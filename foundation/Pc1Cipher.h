#pragma once
// The PC1 stream cipher with a 128-bit key, as the encrypted document format uses it: the
// key words are rebuilt from the key for every byte, two 16-bit registers carry over, and
// every plaintext byte is fed back into the key. Also the 16-byte hash built on it.
#include <array>
#include <cstdint>
#include <string_view>

using Block16 = std::array<uint8_t, 16>;

struct Pc1State
{
    Block16 Key{};
    uint16_t X1a2 = 0;
    uint16_t Si = 0;

    // Takes the key and clears the registers.
    void SetKey(const Block16 &key);
    // The keystream byte for the next step, from the key as it is now.
    uint8_t NextKeystreamByte();
    // Every key byte XORed with the plaintext byte.
    void Feed(uint8_t plain);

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

// The hash: the keystream of a state keyed with the start key, fed with the data, folded
// into 16 bytes and run 160 steps more.
Block16 Pc1Hash16(std::string_view data, const Block16 &startKey);
