#pragma once
// The HTML writer: the whole document as one UTF-8 HTML page (every paragraph a p, every
// format difference from the base style inline CSS or a formatting element, tables with
// explicit widths, pictures as files beside the page), through the writer toolkit into
// the save's file or memory block. The export settings (HtmlExportSettings.h) say where
// pictures go and whether the clipboard is being filled.
#include <cstdint>

struct TSaveContext;

// 0 when written, 2 when writing failed.
uint8_t WriteHtml(TSaveContext &context);
// Makes WriteHtml the saving driver's HTML writer.
void RegisterHtmlWriter();
