/*
 * Loads a key into the cipher state as two big-endian halves, and runs that state over data to
 * make a 16-byte hash.
 */
#include "foundation/archives/Pc1Cipher.h"

namespace {

constexpr int kHashFinalSteps = 160;

} // namespace

void Pc1State::SetKey(const Block16 &key)
{
    KeyHigh = KeyLow = 0;
    for (size_t i = 0; i < 8; ++i) {
        KeyHigh = KeyHigh << 8 | key[i];
        KeyLow = KeyLow << 8 | key[i + 8];
    }
    X1a2 = Si = 0;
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
    // Ten rounds over the 16 bytes. The old byte is saved first because it is fed into the key
    // after its place is overwritten.
    for (int i = 0; i < kHashFinalSteps; ++i) {
        const uint8_t d = h[c];
        h[c] = state.NextKeystreamByte();
        state.Feed(d);
        c = (c + 1) % h.size();
    }
    return h;
}
