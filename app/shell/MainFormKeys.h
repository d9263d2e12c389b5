#pragma once
// A key press offered to the hot key manager, as the main window and the board pages do.
class QKeyEvent;

// True when the hot key manager ran something for it.
bool OfferKeyToHotKeys(const QKeyEvent &event);
