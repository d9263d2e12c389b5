#pragma once
// The document bar's commands: shown or hidden, its place (in the tool band, at the top,
// bottom, left or right), the button styles (file extensions, sorted, vertical at the
// sides, centred, maximum width), and the commands on the documents selected together
// on it (select all, deselect all, read-only, close). The choices live in the view
// options and are kept with the settings.
#include "app/CommandIds.h"

#include <cstdint>

class EnabledRuleContext;
class TDoc;

bool DocBarViewCommandCarried(TCommandId id);
void ExecuteDocBarViewCommand(TCommandId id);
int DocBarViewCommandState(TCommandId id);
// 6100: while a document is open and the bar may show; the place and button styles only
// while it shows, each style where it applies.
bool IsDocBarViewCommandEnabled(TCommandId id, const EnabledRuleContext &c);

// The bar hidden while only one document is open (a view option without a command of its
// own; the Quick Personalization wizard sets it).
void SetDocBarHiddenForSingle(bool hidden);

bool DocBarFileCommandCarried(TCommandId id);
bool ExecuteDocBarFileCommand(TCommandId id);
// 1430: 1 when every selected document is read-only.
int DocBarFileCommandState(TCommandId id);

// What decides whether the bar shows (the main window's refresh).
struct TDocBarShowFacts
{
    bool documentActive = false;
    int32_t openDocuments = 0;
    bool bandShown = true; // the toolbars are not switched off
    bool fullScreen = false;
    uint32_t fullScreenGui = 0; // "FS_GUI"
    bool customizingToolbars = false;
};
bool DocBarWanted(const TDocBarShowFacts &facts);
// The facts of the running program, the active document given.
TDocBarShowFacts ProgramDocBarShowFacts(const TDoc *active);
// The bar's shown flag and position, as the Customize Toolbars dialog keeps and restores
// them; toolbar type 31 is checked there while the bar shows in the band.
struct TDocBarPlace
{
    uint8_t shown = 1;
    uint8_t position = 2;
};
TDocBarPlace CurrentDocBarPlace();
void SetDocBarPlace(TDocBarPlace place);
bool DocBarInBandChecked();
// Checking puts the bar into the band; unchecking gives it back its place at opening, or
// hides it when that was the band too.
void CheckDocBarInBand(bool checked, TDocBarPlace atOpening);
// Whether the bar shows now in its place in the tool band (toolbar type 31).
bool DocBarEmbeddedInBand(const TDoc *active);
