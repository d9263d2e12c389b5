#pragma once
// A section's page-number format and the Word number format code (nfc) it is stored as.
#include <cstdint>

// Lower letters, upper letters, lower roman, upper roman (1-4) to the Word codes 4, 3, 2,
// 1; every other format, decimal included, to 0.
uint8_t PageNumberFormatToNfc(uint8_t format);
uint8_t NfcToPageNumberFormat(uint8_t nfc);
