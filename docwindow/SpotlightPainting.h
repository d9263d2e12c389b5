#pragma once
// What painting needs of the Spotlight view: the lit range as the document is painted
// now, and the re-centring that keeps it in the middle of the window.
#include "layout/DocumentPainter.h"

#include <cstdint>

class TDoc;

// The spotlight as the document is painted now (off unless its spotlight is active).
SpotlightView SpotlightViewOf(TDoc &doc);
// A requested re-centre when the spotlight follows the caret: the view scrolls so that
// the lit rectangle is centred in a window of that height. True when it scrolled (the
// whole window must be painted again).
bool RecentreSpotlight(TDoc &doc, const SpotlightView &view, int32_t windowHeight);
