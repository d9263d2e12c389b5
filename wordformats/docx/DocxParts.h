#pragma once
// Finding and parsing the parts of a DOCX package: by content type, by relationship id,
// and the main part with its fallback. A part that is missing, too large or named outside
// the package reads as the shared empty node.
#include "wordformats/docx/TDocxReadState.h"

#include <functional>
#include <span>
#include <string_view>

// Parses "[Content_Types].xml"; false when it is missing or has no children.
bool DocxLoadContentTypes(TDocxReadState &state);
// The part declared with prefix + suffix as content type (prefix empty: the office
// document prefix), with its relationships attached.
TXML *DocxLoadPartByType(std::string_view prefix, std::string_view suffix, bool trim,
                         TDocxReadState &state);
// The relationship of the current part with the id; the shared empty node when there is
// none (the first of duplicate ids wins).
TXML *DocxRelationship(std::u16string_view id, TDocxReadState &state);
// The target of a relationship of the current part.
TXML *DocxLoadPartById(std::u16string_view id, bool trim, TDocxReadState &state);
// The file in the package folder of a relationship target of the current part; empty
// when the target would leave the package.
WideString DocxTargetPath(std::u16string_view target, const TDocxReadState &state);
// Reads one child of the main part's "w:body" while the part is parsed (XmlStreaming);
// the root has its relationships and file name by then.
using DocxBodyHandler =
    std::function<void(TXML &child, std::span<TXML *const> ancestors, double done)>;

// The main document or template part, else "word/document.xml", its body's children
// handed to readBody and not kept; the shared empty node when there is none.
TXML *DocxLoadMainPart(const DocxBodyHandler &readBody, TDocxReadState &state);
