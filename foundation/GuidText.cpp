/*
 * Makes a random GUID as upper-case text without braces, or gives the current date and time when
 * the system does not deliver the random bytes.
 */
#include "foundation/GuidText.h"

#include "foundation/text/IsoDateTime.h"
#include "foundation/text/LocalDateTime.h"

#include <sys/random.h>

#include <array>
#include <cstdint>

AnsiString NewGuidString()
{
    std::array<uint8_t, 16> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        return FormatIsoDateTime(CurrentDateTime());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    static constexpr char kDigits[] = "0123456789ABCDEF";
    AnsiString text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}
