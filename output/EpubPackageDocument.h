#pragma once
// The package document (content.opf) of the ePub: the book's metadata, the manifest of its
// files, the spine of its chapters and the guide to its cover, contents and text.
#include "output/EpubRun.h"

#include <vector>

namespace epub_package {

// The cover page made from a picture file chosen in the eBook dialog.
constexpr const char *kCoverPage = "cover.html";

// files: the chapter entries that are files of their own; coverFile: the cover's page, empty
// when there is none.
AnsiString BuildOpf(TEpubRun &run, const std::vector<size_t> &files, const AnsiString &coverFile);

} // namespace epub_package
