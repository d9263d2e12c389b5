#pragma once
// The main window's part of the tool band: which toolbars show now (the style's defaults,
// the project and context toolbars, less those switched off), and the refresh that builds
// the bars when they must be rebuilt, arranges them when the set changed and refreshes
// their states.
#include "app/shell/toolbars/TToolbarSettings.h"

#include <cstdint>

class TCommandBarBand;
class TDoc;

struct TBandContext
{
    bool ProjectOpen = false;
    bool Customizing = false;
    bool InOneTable = false;
    bool PrintPreview = false;
    bool HeaderFooter = false; // a header or footer is being edited
    bool BulletedList = false; // the selection's one list, by its kind
    bool NumberedList = false;
    bool Split = false;          // the window is split
    bool DocBarEmbedded = false; // the document bar shows in its place in the band
};

TBandContext GatherBandContext(TDoc *target);
uint32_t ToolbarBandMask(const TToolbarSettings &settings, const TBandContext &context);

// Returns true when the band's size along the frame changed.
bool UpdateToolbarControls(TCommandBarBand &band, TDoc *target);
