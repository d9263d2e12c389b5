#pragma once
// The Spotlight view: Spotlight (8120) switches it for the target document, Close
// Spotlight (8122) switches it off, the settings dialog coming first while the settings
// were never confirmed. What painting needs of it is in docwindow/SpotlightPainting.h.
#include "app/core/CommandIds.h"

#include <cstdint>

class TDoc;

bool SpotlightCommandCarried(TCommandId id);
void ExecuteSpotlightCommand(TCommandId id, TDoc &doc);
// 1 while the target document's spotlight is on, for Spotlight; else 0.
int SpotlightCommandState(TCommandId id);
// Switches the document's spotlight, keeping the view where the reader was when the
// spotlight keeps itself centred; screenHeight is the screen's height in pixels.
void SwitchSpotlight(TDoc &doc, bool on, int32_t screenHeight);
