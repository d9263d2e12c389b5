#pragma once
// The search settings as a saved search and back, and saving the current search under a
// name the user gives (command 3678 and the find panel's menu).
#include "sideboard/find/TSavedSearch.h"

// The replace part is kept only while more options show, each format only while its
// "Format" box is checked.
TSavedSearch CurrentSearchAsSavedSearch();
// The direction and other option bits stay; each "Format" box is checked by whether its
// format is empty.
void ApplySavedSearch(const TSavedSearch &search);
// true when the search was saved (and the list stored).
bool SaveCurrentSearch();
