#pragma once
// The cutting of the document into the ePub's chapter files: the main text at headings, page
// breaks and full-page pictures, with neighbours merged while they fit the size limit, and
// the notes into files of their own.
#include "output/EpubRun.h"

namespace epub_cutting {

bool HasNotes(const TDoc &doc);
// The paragraph's level in the table of contents: its heading level counted from the
// document's highest heading, 9 for body text and tables.
int32_t HeadingLevel(const TEpubRun &run, int32_t p);
// The entry shares the file of the entry before it ("file#ncxN").
bool IsMerged(const TEpubChapter &entry);
void CutMainText(TEpubRun &run);
void CutNotes(TEpubRun &run);

} // namespace epub_cutting
