#pragma once
// A run's resolved formatting written into the paragraph being read as inline codes: the
// run's own values, else its character style's, else the paragraph level's, each written
// only when it differs from what the paragraph already carries.
#include "document/TCharAttrs.h"
#include "wordformats/docx/TDocxReadState.h"

struct TDocxRunFormats
{
    TCharAttrs Run;      // the run's own
    TCharAttrs ParLevel; // the paragraph's
    TCharAttrs Emitted;  // what the paragraph being read carries
};

// tocFieldOpen: a table-of-contents field is among the open complex fields; its links
// keep the paragraph's colour and underline.
void DocxApplyRunFormat(TDocxRunFormats &formats, bool tocFieldOpen, TDocxReadState &state);
