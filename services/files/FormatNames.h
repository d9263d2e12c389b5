#pragma once
// The names, extensions and save-dialog positions of the document formats (TDocFormat),
// and which file names count as documents.
#include "document/TDocFormat.h"
#include "files/FormatShortNames.h" // DocFormatShortName, DocFormatFromName
#include "files/SaveFormatCheck.h"  // IsSavableFormat
#include "foundation/FolderPaths.h" // FileExtension, LowerFileExtension
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

constexpr int32_t kSavableFormatCount = 5;

// ".rtf" .. ".txt"; empty outside 0-6.
std::u16string_view DocFormatExtension(int32_t format);
// The UI text of the format, "Rich Text Format" .. "Plain Text"; "" outside 0-6.
const char *DocFormatDisplayName(int32_t format);

// The savable format's 1-based position in the save dialog's filter; 0 for another code.
int32_t FilterIndexFromSavableFormat(int32_t format);
// The inverse; kUnknownDocFormat outside 1-5.
int32_t SavableFormatFromFilterIndex(int32_t index);

// One of the seven format extensions, in any case.
bool HasDocumentExtension(const WideString &fileName);
// One of the extensions that a drop opens as a document rather than inserts.
bool IsDroppableDocumentName(const WideString &fileName);
// Formatted documents open in the normal view mode; plain text and every unknown
// extension in the plain-text view mode.
bool HasFormattedDocumentExtension(const WideString &fileName);
