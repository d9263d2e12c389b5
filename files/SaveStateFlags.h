#pragma once
// Document state flags that saving reads or sets, beside those the document names.
#include "document/DocStateFlags.h"
#include "document/undo/EditStateFlags.h"

constexpr TStateFlag sfSavingSelection = static_cast<TStateFlag>(53);
// Set by the format palette and the list gallery on the documents they keep as RTF.
constexpr TStateFlag sfInternalDocument = static_cast<TStateFlag>(64);
constexpr TStateFlag sfKeepEveryList = static_cast<TStateFlag>(63); // the list gallery
constexpr TStateFlag sfReopenedSafeCopy = static_cast<TStateFlag>(71);
constexpr TStateFlag sfWritingSafeCopy = static_cast<TStateFlag>(76);
constexpr TStateFlag sfSaving = static_cast<TStateFlag>(77);
constexpr TStateFlag sfWritingBackup = static_cast<TStateFlag>(78);
// One code with the undo history's sfChangedInOperation.
constexpr TStateFlag sfSavedUnderName = sfChangedInOperation;
