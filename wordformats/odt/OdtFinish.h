#pragma once
// What the ODT reader completes once the whole text is read.
#include "wordformats/odt/TOdtReadState.h"

// A section begun just before the end of the text leaves no empty section behind.
void OdtFixTextEnd(TOdtReadState &state);
// Table-of-contents links to "|outline" locations get bookmarks h1, h2, ... at the
// headings they point to, in document order.
void OdtLinkOutlineTargets(TOdtReadState &state);
// Chapter fields name the most used heading style of their level.
void OdtResolveChapterFields(TOdtReadState &state);
