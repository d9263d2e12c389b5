#include "wordformats/doc/WordNumberFormats.h"

#include "document/TNumberFormat.h"

namespace {

// The model's number formats are numbered as the Word codes, so the four styles a page
// number can take keep their code; any other goes out and comes in as decimal.
uint8_t PageStyleOrDecimal(uint8_t value)
{
    return value >= nfUpperRoman && value <= nfLowerLetter ? value : uint8_t(nfDecimal);
}

} // namespace

uint8_t PageNumberFormatToNfc(uint8_t format)
{
    return PageStyleOrDecimal(format);
}

uint8_t NfcToPageNumberFormat(uint8_t nfc)
{
    return PageStyleOrDecimal(nfc);
}
