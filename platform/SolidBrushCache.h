#pragma once
// Solid brushes shared by the whole program: one per colour value, made on first use
// and kept for the run, so painting code never owns or frees one.
#include <cstdint>

class QBrush;

namespace platform {

// The brush of a colour 0x00BBGGRR (the high byte is ignored); the reference stays
// valid for the run. User-interface thread only.
const QBrush &SharedSolidBrush(uint32_t color);

} // namespace platform
