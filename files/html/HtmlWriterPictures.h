#pragma once
// Pictures in the HTML writer: characters of symbol fonts as small pictures, horizontal
// lines, and pictures written as files beside the page and named by img elements.
#include "files/html/HtmlWriterParagraph.h"

class TShape;

// One character of a symbol font drawn in the key's size, bold and italic and the colour
// on white, reduced to a palette, as PNG bytes.
AnsiString DrawSymbolGlyphPng(const WideString &face, const TCharAttrs &key, uint32_t color,
                              char16_t code);
// Writes one symbol-font character as a picture, made once per format and character.
void WriteHtmlGlyph(THtmlParWriter &writer, char16_t code);
// Writes a horizontal line or a picture; a picture without a name is left out.
void WriteHtmlShape(THtmlParWriter &writer, TShape &shape);
