#pragma once
// The dictionary packages the product web server offers: one ZIP archive per language,
// "download/spellcheck/<code>.zip". A language is matched by its primary language, but
// Norwegian by its full id (Bokmal and Nynorsk have packages of their own).
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

struct DictionaryPackage
{
    int32_t Language;
    std::string_view Code;
};

std::span<const DictionaryPackage> DictionaryPackageTable();
// The table index of the language's package, -1 when there is none.
int32_t FindDictionaryPackage(int32_t language);
// The package's path on the product web server.
AnsiString DictionaryPackagePath(int32_t index);
