#pragma once
// Show bookmarks: the document's bookmark names in the browse list; the chosen one is
// gone to in the active document.
#include "platform/PixelGeometry.h"

class TDoc;

// Centred on the main window, or with its top left at a screen point.
void ShowBookmarks(TDoc &doc);
void ShowBookmarks(TDoc &doc, TPoint at);
