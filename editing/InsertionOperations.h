#pragma once
// Operations the insertion dialogs and commands run: a symbol (ocInsertSymbol), the page-number
// options of sections (ocInsertPageNumbers) and the hyphenation options
// (ocChangeHyphenationOptions); registering them registers the envelope (ocCreateEnvelope) and the
// picture colour reduction (ocFormatPictures) too.
#include "document/TNumberFormat.h"
#include "document/TOperationCode.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TDoc;
struct THyphenationSettings;

// The page-number part of a section's format.
struct TPageNumberOptions
{
    TNumberFormat Format = nfDecimal;
    int32_t Start = 0; // -1 continues from the previous section
};

// Sets the page-number options of the selection's sections, or of the caret's.
struct TInsertPageNumbersRequest
{
    static constexpr TOperationCode kCode = ocInsertPageNumbers;
    std::optional<TPageNumberOptions> Options{}; // none changes nothing
};

// The document's hyphenation settings.
struct TChangeHyphenationOptionsRequest
{
    static constexpr TOperationCode kCode = ocChangeHyphenationOptions;
    const THyphenationSettings *Settings = nullptr; // none changes nothing
};

// fontName empty: the format at the caret.
void InsertSymbol(TDoc &doc, int32_t ch, const WideString &fontName);
// Sets the options of the selection's sections, or of the caret's.
void InsertPageNumbers(TDoc &doc, const TPageNumberOptions &options);
void ChangeHyphenationOptions(TDoc &doc, const THyphenationSettings &options);

void RegisterInsertionOperations();
