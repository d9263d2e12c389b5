#pragma once
// The Spotlight view: Spotlight (8120) switches it for the target document, Close
// Spotlight (8122) switches it off, the settings dialog coming first while the settings
// were never confirmed; and what painting needs of it (the lit range, re-centring).
#include "app/core/CommandIds.h"
#include "layout/DocumentPainter.h"

class TDoc;

bool SpotlightCommandCarried(TCommandId id);
void ExecuteSpotlightCommand(TCommandId id, TDoc &doc);
// 1 while the target document's spotlight is on, for Spotlight; else 0.
int SpotlightCommandState(TCommandId id);
// Switches the document's spotlight, keeping the view where the reader was when the
// spotlight keeps itself centred; screenHeight is the screen's height in pixels.
void SwitchSpotlight(TDoc &doc, bool on, int32_t screenHeight);

// The spotlight as the document is painted now (off unless its spotlight is active).
SpotlightView SpotlightViewOf(TDoc &doc);
// A requested re-centre when the spotlight follows the caret: the view scrolls so that
// the lit rectangle is centred in a window of that height. True when it scrolled (the
// whole window must be painted again).
bool RecentreSpotlight(TDoc &doc, const SpotlightView &view, int32_t windowHeight);
