#pragma once
// Checked reads of little-endian values (settings blocks, data files written on
// little-endian machines).
#include "platform/CheckedByteView.h"

namespace platform {

using LittleEndianView = CheckedByteView<ByteOrder::LittleEndian>;

} // namespace platform
