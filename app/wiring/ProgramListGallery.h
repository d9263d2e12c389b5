#pragma once
// The program's list gallery joined to the settings and the clip library.

// The gallery reads General/ListGallery from the settings store and the clip library's
// root; once loaded it writes itself back when the settings are written. The list
// operations take their outline lists from it, and a style's list is edited in the Bullets
// and Numbering dialog.
void InstallProgramListGallery();
void RemoveProgramListGallery();
