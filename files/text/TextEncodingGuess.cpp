/*
 * Judges raw bytes by three separate tests: sequence structure for UTF-8, the parity of zero bytes
 * for UTF-16, and average letter weight for code pages. GuessCodePage scores each code page
 * through CodePageScore, then settles ties. The order in which the tests are tried is left to the
 * caller.
 */
#include "files/text/TextEncodingGuess.h"

#include "files/text/CodePageLetterWeights.h"
#include "files/text/TextEncodings.h"

namespace {

constexpr uint8_t kFirstLetterByte = 65;
// The zero bytes of one parity must outnumber those of the other this many times, and
// stand in at least one 16-bit unit of this many.
constexpr size_t kZeroParityRatio = 3;
constexpr size_t kZeroUnitShare = 8;

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts; 0 for a byte that starts none.
int SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

bool TextIsUtf8(std::span<const uint8_t> bytes, bool complete, bool &sevenBitOnly)
{
    sevenBitOnly = true;
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        const int length = SequenceLength(lead);
        // Length 0 covers a stray continuation byte (0x80 to 0xBF) and 0xF8 and above.
        if (length == 0 || lead == 0)
            return false;
        if (length > 1)
            sevenBitOnly = false;
        for (int k = 1; k < length; ++k) {
            // With E2 82 at the end the third byte is lacking: a complete source fails, a partial
            // buffer passes.
            if (i + k >= bytes.size())
                return !complete;
            if (!IsContinuation(bytes[i + k]))
                return false;
        }
        i += length;
    }
    return true;
}

int32_t GuessUtf16ByZeroBytes(std::span<const uint8_t> bytes)
{
    size_t even = 0;
    size_t odd = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0)
            ++((i & 1) ? odd : even);
    const size_t units = bytes.size() / 2;
    // The bytes 48 00 69 00 give odd 2, even 0 and units 2, hence little-endian. In 80 units at
    // least 10 zero bytes are needed.
    if (odd > kZeroParityRatio * even && odd * kZeroUnitShare >= units)
        return teUtf16LittleEndian;
    if (even > kZeroParityRatio * odd && even * kZeroUnitShare >= units)
        return teUtf16BigEndian;
    return teUnknown;
}

int32_t CodePageScore(int32_t encoding, std::span<const uint8_t> bytes)
{
    const TCodePageWeights &weights = CodePageLetterWeights(encoding);
    int64_t sum = 0;
    int64_t count = 0;
    for (uint8_t byte : bytes) {
        // Bytes from 65 up to the bound add no weight yet count, so they pull the average down.
        if (byte >= weights.LowerBound) {
            sum += weights.Weights[byte - weights.LowerBound];
            ++count;
        } else if (byte >= kFirstLetterByte)
            ++count;
    }
    return count == 0 ? 0 : static_cast<int32_t>(sum / count);
}

int32_t GuessCodePage(std::span<const uint8_t> bytes)
{
    int32_t best = -1;
    int32_t encoding = teUnknown;
    // Counting down with a strict comparison leaves the higher code page on a tie, unless a check
    // after the loop applies.
    for (int32_t code = teLastCodePage; code >= teFirstCodePage; --code) {
        const int32_t score = CodePageScore(code, bytes);
        if (score > best) {
            best = score;
            encoding = code;
        }
    }
    if (best == CodePageScore(SystemTextEncoding(), bytes))
        return SystemTextEncoding();
    if (best == CodePageScore(teWestern, bytes))
        return teWestern;
    return encoding;
}
