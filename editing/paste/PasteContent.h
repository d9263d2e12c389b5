#pragma once
// What the paste operation loads before it inserts: the temporary document and what
// loading it reported (GetPasteSource and its loaders).
#include "document/fields/TFieldRegistry.h"
#include "editing/paste/TPasteData.h"

#include <cstdint>
#include <memory>

class TDoc;

struct TPasteSourceInfo
{
    bool Nothing = false;
    bool TakeCaretFormat = false; // the content has no formatting of its own
    bool HoldsTable = false;
    bool WholeTable = false; // exactly one table from its first to its last paragraph
    int32_t ParagraphCount = 0;
    int32_t Format = 0; // the clipboard format used
};

struct PasteContent
{
    std::unique_ptr<TDoc> Doc;
    TPasteSourceInfo Info;
    bool PlainText = false;     // the content is to be typed as plain text
    bool FromClipboard = false; // typed text takes the clipboard's locale
    // The types of the clip's fields that are brought up to date once it is in.
    TFieldTypeSet FieldTypesToUpdate;
};

// Loads the source of data for a paste into target's paragraph targetPar; keepTables
// false reads tables as plain paragraphs. The clipboard must be open for source 0.
PasteContent GetPasteSource(TDoc &target, const TPasteData &data, bool plainText, int32_t targetPar,
                            bool keepTables);
