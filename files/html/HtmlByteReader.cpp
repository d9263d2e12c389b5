/*
 * Decodes UTF-8 one code point per call. Lead takes the length and the first bits from the lead
 * byte, and Next adds six bits from each continuation byte, then refuses overlong forms,
 * surrogates and values above 0x10FFFF.
 */
#include "files/html/HtmlByteReader.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct LeadByte
{
    int Continuations;
    char32_t Bits;
    char32_t Smallest; // shorter forms of a smaller value are malformed
};

bool Lead(uint8_t b, LeadByte &lead)
{
    if ((b & 0xE0) == 0xC0)
        lead = {1, char32_t(b & 0x1F), 0x80};
    else if ((b & 0xF0) == 0xE0)
        lead = {2, char32_t(b & 0x0F), 0x800};
    else if ((b & 0xF8) == 0xF0)
        lead = {3, char32_t(b & 0x07), 0x10000};
    else
        return false;
    return true;
}

} // namespace

char32_t HtmlByteReader::Next()
{
    if (pos_ >= bytes_.size())
        return 0;
    const auto b = static_cast<uint8_t>(bytes_[pos_++]);
    if (b < 0x80)
        return b;
    LeadByte lead;
    if (!Lead(b, lead))
        return kReplacement;
    char32_t value = lead.Bits;
    for (int i = 0; i < lead.Continuations; ++i) {
        if (pos_ >= bytes_.size())
            return kReplacement;
        const auto next = static_cast<uint8_t>(bytes_[pos_]);
        // The byte that does not fit is not consumed, so E2 41 gives U+FFFD and then the letter A.
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++pos_;
    }
    if (value < lead.Smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return value;
}
