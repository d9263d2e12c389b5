#pragma once
// Operations the insertion dialogs and commands run: a symbol (code 46), the page-number
// options of sections (code 47) and the hyphenation options (code 49); registering them
// registers the envelope (code 48) and the picture colour reduction (code 56) too.
#include "document/TNumberFormat.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
struct THyphenationSettings;

// The page-number part of a section's format.
struct TPageNumberOptions
{
    TNumberFormat Format = nfDecimal;
    int32_t Start = 0; // -1 continues from the previous section
};

// fontName empty: the format at the caret.
void InsertSymbol(TDoc &doc, int32_t ch, const WideString &fontName);
// Sets the options of the selection's sections, or of the caret's.
void InsertPageNumbers(TDoc &doc, const TPageNumberOptions &options);
void ChangeHyphenationOptions(TDoc &doc, const THyphenationSettings &options);

void RegisterInsertionOperations();
