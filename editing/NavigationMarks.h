#pragma once
// ocSetFastNavigationMark sets a fast-navigation mark over each selected range and gives the
// numbered slot those marks; ocChangeDefaultLanguage changes the document's default language.
#include "document/TOperationCode.h"

#include <cstdint>

class TDoc;

// Data of the dispatcher: the address of an int32_t, the slot 0-9.

void SetFastNavigationMark(TDoc &doc, int32_t slot);
// Nothing when the language is the document's already.
void ChangeDefaultLanguage(TDoc &doc, int32_t language);

void RegisterNavigationMarkOperations();
