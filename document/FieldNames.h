#pragma once
// The names of field types, by type number, and the general-format switch words of
// fields in English, French, German and Spanish.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

constexpr int kFieldTypeCount = 96;

// The name of a field type; "?" for numbers without one and outside 0..95.
const char *FieldTypeName(int32_t type);
// The type of a field name, case-blind, aliases "E" and "EX" included; -1 when unknown.
int32_t FieldTypeFromName(std::u16string_view name);

enum TSwitchLanguage : int
{
    slEnglish = 0,
    slFrench,
    slGerman,
    slSpanish
};
constexpr int kFormatSwitchCount = 6;

// Switch word n (0..5) in the language.
std::u16string_view FormatSwitchWord(int n, TSwitchLanguage language);
// The switch number of a French, German or Spanish word, case-sensitive; -1 when none.
int32_t FormatSwitchFromForeignWord(std::u16string_view word);
