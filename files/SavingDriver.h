#pragma once
// Writes a document, or a range of it, in one format to a file or a memory buffer: sets
// up the one context of the save, prepares the document, runs exactly one writer and
// finishes the file and the document's own state.
#include "files/FileResult.h"
#include "files/TDocSavingOptions.h"
#include "files/WriterRegistry.h"

#include <cstdint>

class TDoc;

// Succeeded when the writer succeeded. A file is replaced only by its complete new
// version. A format whose writer is not available is refused with the message that says
// so; a file that cannot be created or written fails with the reason, unless the
// options' question was asked (then the failure has no message: the user heard it).
[[nodiscard]] FileResult SaveDocument(TDoc &doc, const TDocSavingOptions &options);

// The whole main text story.
TTextRange MainTextRange(const TDoc &doc);
// False when the range begins in a table cell and ends before the end of that cell.
bool IsWholeCellRange(const TDoc &doc, const TTextRange &range);
