#pragma once
// How a compound file orders and matches the names of a storage's children: shorter names
// first, then unit by unit in upper case, so that names match without regard to case.
#include <string_view>

namespace platform {

// Below 0, 0 or above 0 as a sorts before, with or after b.
int CompareCompoundNames(std::u16string_view a, std::u16string_view b);

} // namespace platform
