#pragma once
// The names of field types, by type number, and the general-format switch words of
// fields in English, French, German and Spanish.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

constexpr int kFieldTypeCount = 96;

// Field types by number.
enum : uint8_t
{
    ftIndexEntry = 4,
    ftIndex = 8,
    ftStyleRef = 10,
    ftToc = 13,
    ftTitle = 15,
    ftSubject = 16,
    ftAuthor = 17,
    ftKeywords = 18,
    ftComments = 19,
    ftLastSavedBy = 20,
    ftCreateDate = 21,
    ftSaveDate = 22,
    ftPrintDate = 23,
    ftNumPages = 26,
    ftNumWords = 27,
    ftNumChars = 28,
    ftFileName = 29,
    ftDate = 31,
    ftTime = 32,
    ftPage = 33,
    ftPageRef = 37,
    ftSymbol = 57,
    ftSection = 65,
    ftSectionPages = 66,
    ftIncludePicture = 67,
    ftFileSize = 69,
    ftFormCheckBox = 71,
    ftNoteRef = 72,
    ftHyperlink = 88,
    ftListElement = 90,
    ftShape = 95, // a shape placed through a field of its own
};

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
