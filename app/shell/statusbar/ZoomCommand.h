#pragma once
// Setting the zoom (the command with a zoom record): a percentage within 10 % to 500 %,
// or a page arrangement that fits the window.
#include <cstdint>

class TDoc;

struct TZoomRecord
{
    int32_t Percent = 100;
    uint8_t Kind = 0; // 0 a percentage, else a page arrangement (TZoomMode)
};

void SetZoomFromRecord(TDoc &doc, const TZoomRecord &record);
