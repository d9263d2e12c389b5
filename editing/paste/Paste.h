#pragma once
// The paste operation (ocPaste): outside content (the clipboard or a drop, a file, RTF the
// program made, one character) is loaded into a temporary document, which then goes in
// at the caret or, for tables, selections and column blocks, as the paste modes decide.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "editing/paste/TPasteData.h"

#include <optional>

class TDoc;
class TMemory;

struct TPasteRequest
{
    static constexpr TOperationCode kCode = ocPaste;
    std::optional<TPasteData> Data{}; // none pastes nothing
};

// ocPaste and ocPasteFragment.
void RegisterPasteOperation();
// ocPaste's body.
void Paste(TDoc &doc, const TPasteData &data);

// Runs ocPaste on RTF the program made (source 2); options: TPasteData::Options.
void PasteRtf(TDoc &doc, const TMemory &rtf, uint8_t options);
// Runs ocPaste on a document or picture file (source 1); format: TDocFormat, 7 detects.
void PasteFromFile(TDoc &doc, const WideString &fileName, int32_t format);
// Adds a paragraph end at the end of the main text, as one paste.
void AppendParagraphEnd(TDoc &doc);
// Adds a paragraph end at the caret, as one paste.
void InsertParagraphEnd(TDoc &doc);

// The main text without its final paragraph mark; when the last paragraph is empty it ends
// after the mark of the paragraph before.
TTextRange HeldRange(const TDoc &doc);
