#pragma once
// The symbol chooser the Bullets and Numbering dialog's "Symbol..." button opens, installed
// by the program (the chooser is a dialog of a layer above): from the face and character
// given, the chosen character with its face in face, or 0 when cancelled. None installed:
// the button is disabled.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

using TBulletSymbolChooser = std::function<uint32_t(WideString &face, uint32_t code)>;

TBulletSymbolChooser &BulletSymbolChooser();
