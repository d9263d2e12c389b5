#pragma once
// The toolbar display commands: the band shown, hidden or hidden automatically, its place
// at the top, left or right, and the style (tool bands or the classic toolbar). The
// choices live in the view options and are kept with the settings.
#include "app/core/CommandIds.h"

bool ToolbarViewCommandCarried(TCommandId id);
void ExecuteToolbarViewCommand(TCommandId id);
int ToolbarViewCommandState(TCommandId id);
// Enabled outside full screen for the display; the place and style only while the band
// shows, the place only with tool bands.
bool IsToolbarViewCommandEnabled(TCommandId id, bool fullScreen);
