#pragma once
// The fonts of an ePub that embeds them: the font files of the faces the chapters use, copied
// into Ops/fonts, and their @font-face rules.
#include "output/EpubRun.h"

namespace epub_fonts {

void CollectFonts(TEpubRun &run);

} // namespace epub_fonts
