#pragma once
// Document state flags that the file commands read or set, beside those of loading and
// saving.
#include "document/undo/EditStateFlags.h"
#include "files/LoadStateFlags.h"
#include "files/SaveStateFlags.h"

constexpr TStateFlag sfReadOnlyByRequest = static_cast<TStateFlag>(2);
constexpr TStateFlag sfSavingAsFile = static_cast<TStateFlag>(54);
constexpr TStateFlag sfFormatLossAnswered = static_cast<TStateFlag>(60);
constexpr TStateFlag sfFormatReplaced = static_cast<TStateFlag>(61);
constexpr TStateFlag sfFragmentWithoutLastMark = static_cast<TStateFlag>(62);
constexpr TStateFlag sfHasSafeCopy = sfHasTemporaryCopy;
// One code with the undo history's sfChangedSinceAutoSave.
constexpr TStateFlag sfChangedSinceSafeCopy = sfChangedSinceAutoSave;
constexpr TStateFlag sfSavingRevoveZedu = static_cast<TStateFlag>(104);
