#pragma once
// The spacing toggles of the paragraph menu: the spacing they add and their captions,
// which say whether the command adds or removes it on the selection.
#include "app/core/CommandIds.h"

#include <cstdint>

struct TMenuItemState;

// Twelve points, what the spacing toggles add.
constexpr int32_t kToggledParagraphSpacing = 240;

// The menu captions of the spacing toggles (add or remove, by the selection's spacing);
// false for the other ids.
bool ApplySpacingToggleCaption(TCommandId id, TMenuItemState &state);
