#pragma once
// What the DOCX reader and writer share about the package: content and relationship
// types, the namespaces and the prefixes their names are read with, and the value tables
// that map WordprocessingML keywords to the model's codes.
#include "files/xml/XmlOptions.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

constexpr std::string_view kOfficeDocumentTypePrefix =
    "application/vnd.openxmlformats-officedocument.";
constexpr std::string_view kPackageTypePrefix = "application/vnd.openxmlformats-package.";

// "application/vnd.openxmlformats-officedocument.wordprocessingml.%s+xml".
AnsiString MakeWordprocessingContentType(std::string_view name);
// "http://schemas.openxmlformats.org/officeDocument/2006/relationships" + suffix.
AnsiString MakeRelationshipType(std::string_view suffix);

// The namespaces of the package with the prefixes the reader knows their names by.
std::span<const TXmlNamespace> DocxCustomaryPrefixes();

constexpr int32_t kDocxAutoColor = static_cast<int32_t>(0xFF000000);

// "w:highlight" values to colours (0x00BBGGRR); automatic when unknown.
int32_t DocxHighlightColor(std::string_view name);
// "w:u" values to TUnderlineStyle numbers; false when unknown.
bool DocxUnderlineKind(std::string_view name, int32_t &kind);
// Border "w:val" values to TBorderLineType numbers; false when unknown.
bool DocxBorderKind(std::string_view name, int32_t &kind);

// The writer's way back: the first name of the code in each table; empty when none.
std::string_view DocxHighlightName(int32_t color);
std::string_view DocxUnderlineName(int32_t kind);
std::string_view DocxBorderName(int32_t kind);
