#pragma once
// RTF text made one line, for a settings value: a backslash before a line break is a
// paragraph mark and becomes "\par "; other line breaks carry no meaning in RTF and go,
// except that one ending a control word leaves a space as its delimiter.
#include "platform/StringTypes.h"

#include <string_view>

AnsiString RtfOneLine(std::string_view rtf);

class TDoc;

// The whole document saved as RTF into memory and made one line; empty when saving fails.
AnsiString DocumentAsRtfLine(TDoc &doc);
