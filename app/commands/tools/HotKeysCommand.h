#pragma once
// Tools > Hot Keys: the dialog on the program's hot key tables; OK refreshes the menus and
// toolbars that show keys.
void RunHotKeysDialog();
