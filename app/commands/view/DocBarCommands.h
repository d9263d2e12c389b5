#pragma once
// The document bar's commands: shown or hidden, its place (in the tool band, at the top,
// bottom, left or right), the button styles (file extensions, sorted, vertical at the
// sides, centred, maximum width), and the commands on the documents selected together
// on it (select all, deselect all, read-only, close). The choices live in the view
// options and are kept with the settings.
#include "app/core/CommandIds.h"

#include <cstdint>

class EnabledRuleContext;
class TDoc;

bool DocBarViewCommandCarried(TCommandId id);
void ExecuteDocBarViewCommand(TCommandId id);
int DocBarViewCommandState(TCommandId id);
// 6100: while a document is open and the bar may show; the place and button styles only
// while it shows, each style where it applies.
bool IsDocBarViewCommandEnabled(TCommandId id, const EnabledRuleContext &c);

bool DocBarFileCommandCarried(TCommandId id);
bool ExecuteDocBarFileCommand(TCommandId id);
// 1430: 1 when every selected document is read-only.
int DocBarFileCommandState(TCommandId id);
