#pragma once
// Whether a document can be saved in a format as it stands: formats that cannot be
// written, and formats that would lose its formatting (in practice plain text), asked
// about once per document until a save is cancelled.
#include "document/TTextPos.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

class TDoc;

// Of RTF, DOC, DOCX, the encrypted format and plain text, those the program can write
// now: whose writer it has (the encrypted format needs more).
bool IsSavableFormat(int32_t format);
// ".rtf" .. ".txt"; ".rtf" for a value outside the formats.
std::u16string_view FormatExtension(int32_t format);
// The name with its extension replaced by the format's.
WideString WithFormatExtension(const WideString &name, int32_t format);

// Over the range, or over all stories when range is nullptr: whether saving in the format
// drops formatting (paragraph or character formats that differ, breaks, cells, objects,
// fields or special characters).
bool WouldLoseFormatting(TDoc &doc, const TTextRange *range, int32_t format);
// True when the user must choose another format: the format cannot be written, or the
// user answered No to the question about the formatting it would lose.
bool CheckSaveFormat(TDoc &doc, const TTextRange *range, int32_t format);
