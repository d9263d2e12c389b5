#pragma once
// Fills an empty document from a file or a memory block: opens the file, reads it through
// one buffered reader, takes or detects the format, runs the format's reader and
// completes the last paragraph.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"

#include <string_view>

// The load mode that asks for HTML content.
constexpr int32_t HtmlLoadMode = 0xF000;

// True when a reader ran and succeeded. Writes the format read (-1 when the file was not
// recognised) and the main-text paragraph count back into options.
bool LoadDocument(TDoc &doc, TDocOpeningOptions &options);

// The name of a format in messages, "Rich Text Format" .. "Plain Text".
std::string_view DocFormatName(int32_t format);
