#pragma once
// A tab as a fill of its leader character (or no-break spaces) as wide as the tab is
// laid out.
#include "files/html/HtmlWriterParagraph.h"

// walked: the paragraph (or list label) whose lines hold the tab at offset.
void WriteHtmlTab(THtmlParWriter &writer, const TPar &walked, int32_t offset);
