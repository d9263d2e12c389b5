#pragma once
// Writes a document, or a range of it, in one format to a file or a memory buffer: sets
// up the one context of the save, prepares the document, runs exactly one writer and
// finishes the file and the document's own state.
#include "files/TDocSavingOptions.h"
#include "platform/Status.h"

#include <cstdint>

class TDoc;

constexpr uint8_t SaveSucceeded = 0;
constexpr uint8_t SaveFailed = 2;

// 0 when the writer succeeded, else its result (2 also after an exception in it). A file
// is replaced only by its complete new version. A format whose writer is not available
// is refused with 2 and, when refusal is given, the message the caller shows for it.
uint8_t SaveDocument(TDoc &doc, const TDocSavingOptions &options, Status *refusal = nullptr);

// The whole main text story.
TTextRange MainTextRange(const TDoc &doc);
// False when the range begins in a table cell and ends before the end of that cell.
bool IsWholeCellRange(const TDoc &doc, const TTextRange &range);
