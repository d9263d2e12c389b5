/*
 * Produces a byte stream from a 16-byte key and builds a 16-byte hash on it. The caller takes a
 * byte with NextKeystreamByte and then passes the data byte to Feed, which changes the key, so
 * later output depends on the data so far.
 */
#include "foundation/Pc1Cipher.h"

#include <array>

namespace {

constexpr uint16_t kMultiplier = 20021;
constexpr uint16_t kSiFactor = 346;
constexpr int kWordCount = 8;
constexpr int kHashFinalSteps = 160;

} // namespace

void Pc1State::SetKey(const Block16 &key)
{
    Key = key;
    X1a2 = Si = 0;
}

uint8_t Pc1State::NextKeystreamByte()
{
    std::array<uint16_t, kWordCount> w{};
    uint16_t inter = 0;
    for (int j = 0; j < kWordCount; ++j) {
        const uint16_t keyWord = static_cast<uint16_t>(Key[2 * j] << 8 | Key[2 * j + 1]);
        // w[j - 1] is the word already replaced in the previous round, so the rounds can't be
        // reordered.
        w[j] = j == 0 ? keyWord : static_cast<uint16_t>(w[j - 1] ^ keyWord);
        // code(j): the registers advance, the word is replaced and the two give the result.
        const uint16_t oldSi = Si;
        Si = static_cast<uint16_t>(kSiFactor * w[j]);
        // Needs the old Si, saved above; results wrap at 16 bits.
        X1a2 = static_cast<uint16_t>(oldSi + (X1a2 + j) * kMultiplier + kSiFactor * w[j]);
        w[j] = static_cast<uint16_t>(kMultiplier * w[j] + 1);
        inter ^= static_cast<uint16_t>(w[j] ^ X1a2);
    }
    return static_cast<uint8_t>((inter >> 8) ^ (inter & 0xFF));
}

void Pc1State::Feed(uint8_t plain)
{
    for (uint8_t &b : Key)
        b ^= plain;
}

Block16 Pc1Hash16(std::string_view data, const Block16 &startKey)
{
    Pc1State state;
    state.SetKey(startKey);
    Block16 h{};
    size_t c = 0;
    for (char d : data) {
        h[c] = state.NextKeystreamByte();
        state.Feed(static_cast<uint8_t>(d));
        c = (c + 1) % h.size();
    }
    // Ten more passes over the 16 bytes, which run for empty data too.
    for (int i = 0; i < kHashFinalSteps; ++i) {
        // Saved before being overwritten, because the old byte is what gets fed.
        const uint8_t d = h[c];
        h[c] = state.NextKeystreamByte();
        state.Feed(d);
        c = (c + 1) % h.size();
    }
    return h;
}
