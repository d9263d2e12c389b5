#pragma once
// Document state flags that saving reads or sets, beside those the document names.
#include "document/DocStateFlags.h"

constexpr TStateFlag sfSavingSelection = static_cast<TStateFlag>(53);
constexpr TStateFlag sfKeepEveryList = static_cast<TStateFlag>(63); // the list gallery
constexpr TStateFlag sfReopenedSafeCopy = static_cast<TStateFlag>(71);
constexpr TStateFlag sfWritingSafeCopy = static_cast<TStateFlag>(76);
constexpr TStateFlag sfSaving = static_cast<TStateFlag>(77);
constexpr TStateFlag sfWritingBackup = static_cast<TStateFlag>(78);
constexpr TStateFlag sfSavedUnderName = static_cast<TStateFlag>(115);
