#include "wordformats/doc/WordNumberFormats.h"

namespace {

// The four formats and their codes are mirror images: 1 ↔ 4, 2 ↔ 3.
constexpr uint8_t kMirror = 5;

uint8_t Mirrored(uint8_t value)
{
    return value >= 1 && value <= 4 ? static_cast<uint8_t>(kMirror - value) : 0;
}

} // namespace

uint8_t PageNumberFormatToNfc(uint8_t format)
{
    return Mirrored(format);
}

uint8_t NfcToPageNumberFormat(uint8_t nfc)
{
    return Mirrored(nfc);
}
