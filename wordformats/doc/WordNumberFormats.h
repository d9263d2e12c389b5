#pragma once
// A section's page-number format and the Word number format code (nfc) it is stored as.
#include <cstdint>

// Upper roman, lower roman, upper letters, lower letters (TNumberFormat 1-4) to the same
// Word codes 1-4; every other format, decimal included, to 0.
uint8_t PageNumberFormatToNfc(uint8_t format);
uint8_t NfcToPageNumberFormat(uint8_t nfc);
