#pragma once
// A windowless document read from RTF text held in memory, such as a built-in sample.
#include "platform/StringTypes.h"

#include <memory>
#include <string_view>

class TDoc;

// Null when the text does not load.
std::unique_ptr<TDoc> LoadRtfTextDocument(std::string_view rtf);
