#pragma once
// The paragraph border dialogs the borders command, the Paragraph dialog and the style
// dialogs run.
#include <cstdint>
#include <functional>

struct TParAttrs;

// A border-set number (kUnsetParWord: mixed) and a shading (kUnsetParAttr: unset). True
// on OK when there is something to store: setNumber then receives the interned set
// unless its lines stayed mixed, shading the shading.
bool ShowBordersDialog(int32_t &setNumber, int32_t &shading, bool unsetMode);
// The borders dialog on a paragraph format's border set and shading. On OK, store receives
// pfBorderSet (unless its lines stayed mixed) and pfShading with their new values.
bool ChooseParBorders(const TParAttrs &from, bool unsetMode,
                      const std::function<void(int field, int32_t value)> &store);
// Left, top, right, bottom distances from the text in twips; true on OK.
bool ShowBorderSpacingDialog(int32_t (&spacings)[4]);
