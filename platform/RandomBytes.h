#pragma once
// Random bytes from the operating system's generator, for keys that must not be guessed.
#include <cstddef>

namespace platform {

// Fills the whole block; false only when the system has no generator to offer, which
// leaves the block unspecified.
bool FillRandomBytes(void *data, size_t n);

} // namespace platform
