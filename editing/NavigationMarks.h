#pragma once
// ocSetFastNavigationMark sets a fast-navigation mark over each selected range and gives the
// numbered slot those marks; ocChangeDefaultLanguage changes the document's default language.
#include "document/TOperationCode.h"

#include <cstdint>
#include <optional>

class TDoc;

struct TSetFastNavigationMarkRequest
{
    static constexpr TOperationCode kCode = ocSetFastNavigationMark;
    std::optional<int32_t> Slot{}; // 0-9; none sets nothing
};

struct TChangeDefaultLanguageRequest
{
    static constexpr TOperationCode kCode = ocChangeDefaultLanguage;
    std::optional<int32_t> Language{}; // none changes nothing
};

void SetFastNavigationMark(TDoc &doc, int32_t slot);
// Nothing when the language is the document's already.
void ChangeDefaultLanguage(TDoc &doc, int32_t language);

void RegisterNavigationMarkOperations();
