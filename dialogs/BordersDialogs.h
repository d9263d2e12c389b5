#pragma once
// The paragraph border dialogs the borders command, the Paragraph dialog and the style
// dialogs run.
#include <cstdint>

// A border-set number (kUnsetParWord: mixed) and a shading (kUnsetParAttr: unset). True
// on OK when there is something to store: setNumber then receives the interned set
// unless its lines stayed mixed, shading the shading.
bool ShowBordersDialog(int32_t &setNumber, int32_t &shading, bool unsetMode);
// Left, top, right, bottom distances from the text in twips; true on OK.
bool ShowBorderSpacingDialog(int32_t (&spacings)[4]);
