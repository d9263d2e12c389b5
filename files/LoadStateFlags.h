#pragma once
// Document state flags that loading reads or sets, beside those the document names.
#include "document/DocStateFlags.h"

constexpr TStateFlag sfOpenedFromCopy = static_cast<TStateFlag>(0);
constexpr TStateFlag sfReadOnly = static_cast<TStateFlag>(1);
constexpr TStateFlag sfLoading = static_cast<TStateFlag>(52);
// Text read for insertion into a note or header/footer story (55), a header/footer story
// (56) or a table cell (58).
constexpr TStateFlag sfInsertingIntoStory = static_cast<TStateFlag>(55);
constexpr TStateFlag sfInsertingIntoHeaderFooter = static_cast<TStateFlag>(56);
constexpr TStateFlag sfInsertingIntoCell = static_cast<TStateFlag>(58);
// Text read for a place where no table can stand: table words give plain paragraphs.
constexpr TStateFlag sfNoTables = static_cast<TStateFlag>(59);
constexpr TStateFlag sfHoldsTables = static_cast<TStateFlag>(65);
// Set for documents with a window and for templates.
constexpr TStateFlag sfCompleteLastPar = sfHasWindow;
constexpr TStateFlag sfMayEndInCell = static_cast<TStateFlag>(67);
constexpr TStateFlag sfAskNoQuestions = static_cast<TStateFlag>(107);
// The open dialog's preview asks only for the document's properties: no text is read.
constexpr TStateFlag sfPropertiesOnly = static_cast<TStateFlag>(134);
// Paste hands over clipboard text as UTF-16 little-endian plain text.
constexpr TStateFlag sfClipboardUnicode = static_cast<TStateFlag>(135);
