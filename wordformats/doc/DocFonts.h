#pragma once
// The font table of a DOC file (an STTB of FFN records): each font is registered with the
// program's font manager and takes its place in the reader's font list, so that the font
// numbers of character properties find it.
#include "wordformats/doc/DocReadState.h"

#include <string_view>

// table: the SttbfFfn block. A record that does not fit ends the table; what was read
// before it stays. At most kMaxDocFonts fonts are taken.
void DocReadFonts(DocReadState &state, std::string_view table);
