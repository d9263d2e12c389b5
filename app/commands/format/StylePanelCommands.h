#pragma once
// The commands of the Styles page (9600-9625): new, modify, update from the selection,
// delete, apply and select the text of the page's chosen style.
#include "app/core/CommandIds.h"

class TDoc;

bool StylePanelCommandCarried(TCommandId id);
// Those that act on the chosen style need one.
bool StylePanelCommandEnabled(TCommandId id);
bool ExecuteStylePanelCommand(TDoc &doc, TCommandId id);
