#pragma once
// Document state flags that loading reads or sets, beside those the document names.
#include "document/DocStateFlags.h"
#include "document/LoadingStateFlag.h"
#include "document/PasteTargetFlags.h"

constexpr TStateFlag sfOpenedFromCopy = static_cast<TStateFlag>(0);
constexpr TStateFlag sfReadOnly = static_cast<TStateFlag>(1);
constexpr TStateFlag sfHoldsTables = static_cast<TStateFlag>(65);
// Set for documents with a window and for templates.
constexpr TStateFlag sfCompleteLastPar = sfHasWindow;
constexpr TStateFlag sfMayEndInCell = static_cast<TStateFlag>(67);
constexpr TStateFlag sfAskNoQuestions = static_cast<TStateFlag>(107);
// The open dialog's preview asks only for the document's properties: no text is read.
constexpr TStateFlag sfPropertiesOnly = static_cast<TStateFlag>(134);
// Paste hands over clipboard text as UTF-16 little-endian plain text.
constexpr TStateFlag sfClipboardUnicode = static_cast<TStateFlag>(135);
