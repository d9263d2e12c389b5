#pragma once
// Applies the property lists of formatting runs and piece modifiers SPRM by SPRM. Each
// SPRM goes to DocCharSprm or DocParSprm; until their tables give the SPRMs meaning,
// every SPRM is passed over by its length, so the text reads unformatted.
#include <cstdint>
#include <string_view>

// One SPRM: the code and the operand bytes after it.
void DocCharSprm(uint16_t sprm, std::string_view operand);
void DocParSprm(uint16_t sprm, std::string_view operand);

// A CHPX or a piece modifier's list.
void DocApplyChpx(std::string_view list, bool word97);
// A PAPX: the style number in its first two bytes, then the SPRMs.
void DocApplyPapx(std::string_view papx, bool word97);
