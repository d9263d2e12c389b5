#pragma once
// The extensions of the document files the program opens as documents (".rtf", ".doc",
// ".docx", ".odt", ".cod", ".wri", ".txt"), compared without regard to case.
#include "platform/StringTypes.h"

#include <string_view>

// ext with its point, such as u".rtf".
bool IsDocumentExtension(std::u16string_view ext);
