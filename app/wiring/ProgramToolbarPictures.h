#pragma once
// The toolbar pictures over the program's run: the start-up routine scales the fixed sizes
// to the screen and lets the lower layers' lists show command pictures; the clean-up drops
// the strip and withdraws them.

void LoadToolbarImageTables();
void FreeToolbarImages();
