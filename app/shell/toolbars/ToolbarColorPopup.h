#pragma once
// The colour pop-up of the toolbar's highlight, font colour, underline colour and cell
// shading buttons: what it offers for the command, and the pop-up itself, placed under
// its button and run until a colour is chosen or it closes.
#include "app/core/CommandIds.h"

#include <QString>

#include <cstdint>

class QRect;
class TDoc;

struct TToolbarColorChoice
{
    uint32_t AutoSwatch = 0; // the swatch of the automatic choice
    QString AutoCaption;     // "(None)" or "Auto"
    uint32_t Current = 0;    // the colour shown as chosen; 0x80000000 when mixed or unset
};

// What the pop-up of the command shows, for the document (none: no document open).
TToolbarColorChoice ToolbarColorChoice(TCommandId command, TDoc *doc);

// Shows the pop-up under the button (its rectangle on the screen) and waits until it
// hides; the chosen colour goes to the toolbar manager.
void ShowToolbarColorPopup(TCommandId command, const QRect &buttonOnScreen);

// Whether the command's drop-down is the colour pop-up.
bool IsToolbarColorCommand(TCommandId command);
