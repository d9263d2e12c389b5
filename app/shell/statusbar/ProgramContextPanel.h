#pragma once
// The context panel of the status bar for the active document: shown with the instances
// message while there is one, placed above the bar's right part, and what its links do.
class TDoc;
class TStatusBar;

void UpdateContextPanel(TStatusBar &bar, TDoc *doc);
