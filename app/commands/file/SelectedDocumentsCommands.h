#pragma once
// The documents selected together on the document bar taken as one: combined into a new
// document, or counted together in one statistics box.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

bool SelectedDocumentsCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteSelectedDocumentsCommand(TCommandId id);

// A new document of the default format holding the documents' texts one after the other;
// a hyperlink in them to one of the documents and a bookmark in it now leads to that
// bookmark in the new document. Null when no document could be created.
TDoc *CombineDocuments(const std::vector<TDoc *> &docs);

// The box text: the sums of the documents' counts over their whole texts, their files'
// sizes and their formats.
AnsiString SelectedDocumentsStatisticsText(const std::vector<TDoc *> &docs);
// "Rich Text Format" for one format, else each format with its count, "Rich Text Format
// (2), Plain Text (1)"; counts by TDocFormat.
AnsiString SelectedFormatsText(const std::vector<int32_t> &countsByFormat);
