#pragma once
// The table of contents of the ePub (toc.ncx): a navigation point for every chapter entry
// with a label, nested by heading level.
#include "output/EpubRun.h"

namespace epub_navigation {

AnsiString BuildNcx(TEpubRun &run);

} // namespace epub_navigation
