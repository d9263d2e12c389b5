#pragma once
// Enter on a row-end paragraph adds a row after it; Tab and Shift+Tab in a table move to
// the next and previous cell, Tab in the last cell adding a row.
#include <cstdint>

class TDoc;

// True when the key was handled.
bool HandleTableContextKey(TDoc &doc, uint8_t shift, uint8_t key);
