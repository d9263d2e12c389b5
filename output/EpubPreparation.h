#pragma once
// What the ePub writer reads of the document before its writing runs. It never edits the
// document: the cover's full-page state and the table-of-contents target live in the run.
#include "output/EpubRun.h"

namespace epub_preparation {

// The document's current cover candidate is the package's cover; a picture standing alone
// at the start (or at the "_ebook_cover" bookmark) gets a page of its own.
void FindCover(TEpubRun &run);
// What the guide points to: the table of contents (the "toc" bookmark, else where the TOC
// field stands) and the start of the text (the "start" or "text" bookmark, else the target
// of the TOC field's first link).
void FindTargets(TEpubRun &run);

} // namespace epub_preparation
