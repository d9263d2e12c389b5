#pragma once
// Checked reads of big-endian values (a font file, a font table).
#include "platform/CheckedByteView.h"

namespace platform {

using BigEndianView = CheckedByteView<ByteOrder::BigEndian>;

} // namespace platform
